#pragma once

// A game gone wrong in every way its natives allow, for robustness runs of the real script loop.

#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "sim/Sim.h"

namespace sim {

// Answers every native the plug-in calls with random but well-formed values from a seeded
// generator, so that one seed replays the same game on every build: speeds of exactly 0 and 2,
// NaN and huge ones; zero, stale and random handles; entities that vanish; probes that hit, miss,
// hit no entity or stay pending for a few frames; out-parameters written or left alone; prompts
// completed at random; scenario points the game removes by itself; timers and cores at the ends
// of the 32-bit range; models that are names the script hashed, seats among them, or any other;
// props facing level or pitched up to 35 degrees either way, as on a slope; a seat's surface where
// the script probes for it, up the prop's own up axis, or a miss or an answer it must not take for
// a seat (another entity, NaN, a face pointing down or tilted too far, a height out of range);
// each model's size drawn once, a good box (a stool's to a long bench's, its origin anywhere in
// it), a degenerate one (no width, too narrow or too wide, upside down on an axis) or an absurd
// one (NaN, infinities, huge values); strangers on the spots the script asks about, now and then
// on every one of them; for the poses at a spot, ground found or not, at a NaN height, with a
// normal unwritten, not unit length or too steep, indoors, water, a scenario about the spot or an
// answer neither 0 nor 1, a camera of NaNs, points at a spot refused or given a handle again. Calm
// spells, in which most answers are the ordinary ones, alternate with wild ones, so that the script
// also gets deep into sitting and leaning; in some calm spells the player walks to and fro along a
// prop that stays put, strangers sitting on it here and there, and in some the player stands on
// a ledge, the ground half a metre away a drop below.
//
// It watches the script as it answers: the loop must come round every few frames and no frame may
// go by without the script yielding, the size of a model is asked once a game, and a new scenario
// point is never asked for while the script still holds the last one (neither deleted nor told
// it is gone) nor right after the game said a stranger is at the spot the script asked about. A
// null out-parameter or text is an error of the Sim's. Of the poses at a spot (the rail lean, the
// ledge sit, the ground sit), judged by what the game answered: at the end of a frame at most one
// of the script's prompts is on screen, and the ledge's or the ground's never beside a seat point
// the script holds; the ground's prompt shows, and its point is made, only where the spot the
// script measured for it was level, outdoors and dry, and the ledge's only where the feet's
// ground was level, outdoors and dry and the drop ahead 0.45 to 1.5 m; a sit's point is deleted
// (or the game said it is gone) before the script makes another, shows a prompt or asks for a
// seat point; an exit is aimed only where the room looked for last had ground that is level and
// a line probe that finished meeting nothing, and never over a ledge's drop nor into the rail.
class ChaosGame {
  public:
    // A probe the script waits for (a capsule, or a line probe for objects: a seat's surface)
    // stays pending for this many polls at most: how long is the game's business, and a probe
    // that never finishes would hang the script by design.
    static constexpr int maxPendingPolls = 5;
    // The probes one tick may wait for, one after the other: the seat's capsule and its surface,
    // the rail's three line probes (waist, head, beyond its top), the ledge's probe for the legs
    // and the ground's. The script gives a probe up after 100 polls, far beyond how long this game
    // keeps one pending, so each wait ends within that.
    static constexpr std::int64_t maxWaitedProbesPerTick = 2 + 3 + 1 + 1;
    // The script loop comes round at least this often, in frames: one pass, plus each probe a
    // tick may wait for pending for its longest, plus the frame each wait ends on.
    static constexpr std::int64_t maxFramesPerPass =
        maxWaitedProbesPerTick * (maxPendingPolls + 1) + 1;
    // More native calls than this in one frame: the script loops without yielding.
    static constexpr std::uint64_t maxCallsPerFrame = 100000;

    // What the game saw of the script, for the run's report.
    struct Tally {
        std::uint64_t calls = 0;             // natives answered
        std::uint64_t passes = 0;            // passes of the script loop (localPlayerPed calls)
        std::uint64_t pendingPolls = 0;      // probe polls answered "not ready"
        std::uint64_t outWritten = 0;        // out-parameters the game wrote
        std::uint64_t outLeftAlone = 0;      // out-parameters the game left as they were
        std::uint64_t seatPoints = 0;        // scenario points attached to a prop
        std::uint64_t coreWrites = 0;        // attribute cores set
        std::uint64_t promptsShown = 0;      // prompts made visible
        std::uint64_t promptsDeleted = 0;    // prompts deleted, to be registered anew
        std::uint64_t sequencesStarted = 0;  // task sequences handed to a ped
        std::uint64_t tasksCleared = 0;      // clearPedTasks calls
        std::uint64_t sizesAsked = 0;        // models whose size the script asked
        std::uint64_t oddSizes = 0;          // of them, given a degenerate or absurd box
        std::uint64_t strangers = 0;         // closest peds answered that are strangers
        std::uint64_t walkingFrames = 0;     // frames the player walked along a prop
        std::uint64_t surfaceProbes = 0;     // line probes for a seat's surface
        std::uint64_t surfacesMet = 0;       // of them, answered with a surface the script takes
        std::uint64_t pitchedSurfaces = 0;   // of those, on a prop pitched up or down
        std::uint64_t spotsMeasured = 0;     // spots measured for a rail, a ledge or the ground
        std::uint64_t railMeasures = 0;      // of them, told apart as the rail's
        std::uint64_t ledgeMeasures = 0;     // the ledge's
        std::uint64_t groundMeasures = 0;    // the ground's
        std::uint64_t spotsSlope = 0;        // where the game answered a slope under the feet
        std::uint64_t spotsIndoors = 0;      // indoors
        std::uint64_t spotsWater = 0;        // water
        std::uint64_t railOffers = 0;        // the rail's prompt shown right after a measure
        std::uint64_t ledgeOffers = 0;       // the ledge's
        std::uint64_t groundOffers = 0;      // the ground's
        std::uint64_t groundPoints = 0;      // points made for sitting on a ledge or the ground
        std::uint64_t directedExits = 0;     // exits aimed towards a side
        std::uint64_t normalExits = 0;       // exits in place
        std::uint64_t railExits = 0;         // of the exits aimed to a side, the rail lean's
        std::int64_t longestPass = 0;        // most frames between two passes of the loop
        std::uint64_t mostCallsInFrame = 0;
    };

    // Takes over every native of `sim`; the world's own answers come back when the ChaosGame goes.
    ChaosGame(Sim& sim, std::uint32_t seed);
    ~ChaosGame();
    ChaosGame(const ChaosGame&) = delete;
    ChaosGame& operator=(const ChaosGame&) = delete;

    // A model's box as the script got it: the game's answer, or zero where it left an
    // out-parameter alone (the script zero-fills both before the call).
    struct ModelSize {
        Vector3 minimum;
        Vector3 maximum;
    };

    // A scenario point the script asked the game to attach to a prop.
    struct PointRequest {
        EntityHandle prop = 0;
        // The model the game last gave the prop, for which the script took it for a seat; nothing
        // when it gave the prop none lately.
        std::optional<Hash> model;
        std::string scenario;  // the name the script had the game hash last: the point's scenario
        Vector3 offset;        // in the prop's frame, metres
        float heading = 0.0f;  // in the prop's frame, degrees
    };

    // A prompt the script registered with the game.
    struct PromptRequest {
        std::string control;  // the name the script had the game hash last: the prompt's control
        std::string label;
    };

    // Called after every frame: checks that the script loop came round lately, and the prompts on
    // screen.
    void endFrame();

    const Tally& tally() const { return tally_; }
    // The size the script got for the model; nothing when it never asked.
    std::optional<ModelSize> sizeOf(Hash model) const;
    // The heights of the surfaces the game answered for the model's probes at that spot of the
    // prop's frame, `across` its right axis (anywhere across with nothing) and `forward` along
    // its front, each to within half a millimetre; oldest first.
    std::vector<float> surfacesAt(Hash model, std::optional<float> across, float forward) const;
    // The points the script asked for since the last call, oldest first.
    std::vector<PointRequest> takePointRequests() { return std::exchange(pointRequests_, {}); }
    // The prompts the script registered since the last call, oldest first.
    std::vector<PromptRequest> takePromptRequests() { return std::exchange(promptRequests_, {}); }
    // What the script did wrong, oldest first; empty while all is well.
    const std::vector<std::string>& faults() const { return faults_; }
    // A digest of every native called, in order, with its frame: equal digests of two runs of
    // one seed show that the second replayed the first exactly.
    std::uint64_t digest() const { return digest_; }

    // Whether the point of a ledge or ground sit the script made is still held: neither deleted
    // nor told gone.
    bool groundPoseHeld() const { return groundPoint_ != 0; }

    // Whether the chaos game has an answer for the native.
    static bool answers(std::uint64_t hash);

  private:
    void noteCall(NativeCall& call);
    // Watches the answer the game just gave for what the poses at a spot (the rail lean, the
    // ledge sit, the ground sit) may do after it.
    void watchSpotPoses(const NativeCall& call);
    // The poses whose spot the script measures, told apart by the calls after the feet's ground.
    enum class SpotPose { Unknown, Rail, Ledge, Ground };
    // What the game answered for a measure, that the pose refuses for: a slope under the feet
    // (beside them too, for the ground), indoors, water under the feet, a drop out of range.
    struct SpotSaid {
        bool slope = false;
        bool indoors = false;
        bool water = false;
        bool dropOutside = false;
        bool any() const { return slope || indoors || water || dropOutside; }
    };
    // The spot measured last, on pass `pass`, from a position the game gave the player on it.
    struct Measure {
        SpotPose pose = SpotPose::Unknown;
        std::uint64_t pass = 0;
        SpotSaid said;
        bool laterSlope = false;  // a slope answered beside the feet before the pose was known
        float feetZ = 0.0f;       // the feet's ground as the script read it (NaN: unwritten)
        bool aheadAsked = false;  // the ground ahead asked, for the ledge's drop
        float aheadZ = 0.0f;      // and found there, or NaN
        bool shown = false;       // a prompt shown since, on that pass
        // The player's forward vector the script had with the position, level: the way the pose
        // faces.
        std::optional<Vector3> facing;
    };
    // The pose is now known: what it refuses for is told as such.
    void measureIs(SpotPose pose);
    // The room to get up as the game answered the look for it last: the ground that way level
    // and found, and the line probe started after it, with its last answer.
    struct RoomSaid {
        bool ground = false;
        std::optional<std::int32_t> probe;  // none started since the ground was asked
        bool clear = false;
    };
    void fault(std::string what);

    // Random draws. Each draw is a statement of its own or sits in a branch of ?:, never two in
    // one argument list, so that every compiler draws in the same order.
    std::uint32_t draw() { return rng_(); }
    std::uint64_t draw64();
    std::uint32_t below(std::size_t count) { return draw() % static_cast<std::uint32_t>(count); }
    bool chance(double probability);
    // True in a calm moment, when an answer is the ordinary one.
    bool calm() { return chance(calm_); }
    float uniform(float low, float high);
    float anyFloat();
    std::int32_t anyInt();
    Vector3 anyVector();
    Vector3 position();
    Vector3 direction();
    // An entity's forward vector: mostly level, now and then pitched up or down, as a prop on a
    // slope has it (its roll leaves the forward vector as it is).
    Vector3 entityForward();
    EntityHandle anyEntity();
    // A handle for something a probe met: one met lately, or one never seen before.
    EntityHandle newEntity();
    std::int32_t nextHandle();
    // A prop's model: one of the names the script hashed, which may be a seat, or any other.
    Hash anyModel();
    // A model's box: good, degenerate or absurd.
    ModelSize anySize();
    // The model the game gave the entity last, if it gave one to it lately.
    std::optional<Hash> lastModelOf(EntityHandle entity) const;
    // A stranger sitting along the prop of a walk within the radius of the spot a closest-ped
    // call asks about.
    std::optional<EntityHandle> strangerNear(NativeCall& call) const;
    // Whether the ground at `at` lies past the edge of a ledge the player stands on: half a metre
    // or more from every position the game gave the player on this pass.
    bool pastLedge(Vector3 at) const;
    // A new spell: how calm, how crowded, whether the player stands on a ledge, and whether the
    // player walks along a prop.
    void startSpell(std::int64_t frame);
    // The player's step along the prop on this frame.
    void walkOn();

    // Answers: result slots and out-parameters.
    void returns32(NativeCall& call, std::uint32_t value);
    void returnsBool(NativeCall& call, bool value);
    void returnsFloat(NativeCall& call, float value);
    void returnsVector(NativeCall& call, Vector3 value);
    // Whether the game writes out-parameter `index` this time; a null one is a wrong argument.
    bool writesOut(NativeCall& call, std::size_t index);
    void writeOut32(NativeCall& call, std::size_t index, std::uint32_t value);
    void writeOutVector(NativeCall& call, std::size_t index, Vector3 value);
    // Reads the text in argument `index` to its end, as the game does.
    const char* text(NativeCall& call, std::size_t index);

    // The answers several natives share.
    static void ordinaryYes(ChaosGame& game, NativeCall& call);
    static void ordinaryNo(ChaosGame& game, NativeCall& call);
    static void rarelyYes(ChaosGame& game, NativeCall& call);
    static void nothing(ChaosGame& game, NativeCall& call);
    // Starts a probe the script waits for: pending for a few polls now and then.
    static void startWaitedProbe(ChaosGame& game, NativeCall& call);
    // A line probe for objects: the script's probe for a seat's surface, straight down onto the
    // prop whose position and forward vector it asked last.
    static void startSurfaceProbe(ChaosGame& game, NativeCall& call);
    // The result of that probe once it is no longer pending.
    void answerSurfaceProbe(NativeCall& call);
    // The unit normal of level ground or of a slope of up to 30 degrees.
    Vector3 slopeNormal();
    // A height for a seat's surface, in metres above the prop's origin: mostly one the script
    // takes, now and then one out of its range.
    float surfaceHeight();
    static void timer(ChaosGame& game, NativeCall& call);
    static void promptCompleted(ChaosGame& game, NativeCall& call);
    // A native that changes a prompt: the script may no longer name a prompt it deleted.
    static void promptChanged(ChaosGame& game, NativeCall& call);

    // How the chaos game answers each native, one row a native (ChaosGame.cpp).
    struct Answer {
        std::uint64_t hash;
        void (*answer)(ChaosGame& game, NativeCall& call);
    };
    static const Answer answers_[];

    Sim& sim_;
    std::uint32_t seed_;
    std::mt19937 rng_;
    double calm_ = 0.9;
    std::int64_t calmUntilFrame_ = 0;
    Tally tally_;
    std::vector<std::string> faults_;
    std::uint64_t digest_ = 0xCBF29CE484222325;  // FNV-1a offset basis

    std::int64_t callFrame_ = -1;
    std::uint64_t callsInFrame_ = 0;
    std::int64_t lastPassFrame_ = -1;
    bool stuckReported_ = false;

    EntityHandle player_ = 0;
    std::vector<EntityHandle> recentEntities_;  // handles handed out lately, stale ones included
    std::vector<Hash> askedHashes_;             // names the script hashed: the models it knows
    Hash lastAskedHash_ = 0;
    std::string lastAskedName_;  // the name the script had hashed last
    Hash lastHashGiven_ = 0;     // and the game's answer, which may not be its hash
    EntityHandle modelOf_ = 0;   // the entity whose model the game gave last
    Hash model_ = 0;
    std::int32_t nextHandle_ = 1;
    std::int32_t pendingProbe_ = 0;  // the probe waited for that is still pending
    int pendingPollsLeft_ = 0;
    std::vector<std::int32_t> points_;  // scenario points the game made and still knows
    // Prompts the script made visible and has not hidden since, and prompts it deleted, whose
    // handles the game has not given out again: handles of wild answers may repeat.
    std::vector<std::int32_t> shownPrompts_;
    std::vector<std::int32_t> deletedPrompts_;
    // How many of the script's prompts, registered and not deleted, each handle names: a wild
    // answer may give two of them one handle.
    std::map<std::int32_t, int> promptsHolding_;
    PromptRequest promptInTheMaking_;  // what the registration under way gave so far
    std::vector<PromptRequest> promptRequests_;
    std::vector<PointRequest> pointRequests_;
    std::int32_t heldPoint_ = 0;  // the last point made, until the script deletes or drops it
    // The poses at a spot: the player's positions the game gave on this pass (a spot is measured
    // from one of them), the spot measured last, the prompts that showed right after a measure of
    // each pose, the point of a ledge or ground sit, and the room looked for to get up.
    std::vector<Vector3> playersAt_;
    std::vector<std::pair<Vector3, Vector3>> playerFrames_;  // a position, the forward after it
    std::uint64_t playerPass_ = 0;
    Measure measure_;
    std::map<SpotPose, std::int32_t> spotPrompts_;
    std::int32_t groundPoint_ = 0;
    SpotPose sitPose_ = SpotPose::Unknown;  // the sit the point is for, where known
    Vector3 sitFacing_;                     // the way the point faces, level
    // The way the rail lean faces: of the rail's last measure, and of the lean started last.
    std::optional<Vector3> railMeasured_;
    std::optional<Vector3> railFacing_;
    // The pose that asked last whether the player still uses it: the one an exit is from.
    SpotPose exitFrom_ = SpotPose::Unknown;
    RoomSaid roomSaid_;
    std::vector<std::pair<EntityHandle, Hash>> modelsGiven_;  // the last model of recent entities
    std::map<Hash, ModelSize> sizes_;                         // the size given each model asked
    EntityHandle playerGiven_ = 0;  // the player's ped as the game last gave it
    // In a calm spell on a ledge, the ground half a metre from the player lies this far below
    // the player's (0: no ledge); some drops are out of the ledge sit's range.
    float ledgeDrop_ = 0.0f;
    // Strangers stand at this share of the spots the script asks about, in a calm spell.
    double crowd_ = 0.0;
    // The last closest ped the game wrote on this frame was a stranger.
    bool strangerToldLast_ = false;
    // A walk along a prop: the player goes to and fro along the prop's right axis, a metre in
    // front of it, while the prop stays where it is.
    struct Walk {
        Vector3 propAt;
        Vector3 propForward;
        float across = 0.0f;  // metres along the prop's right axis
        float step = 0.0f;    // metres a frame, signed
        Vector3 player;
        std::vector<Vector3> strangers;  // where strangers sit along the prop
    };
    std::optional<Walk> walk_;

    // The last position the game gave an entity, and the prop frame the script last asked for:
    // a forward vector, with the position given that entity right before it.
    struct Given {
        EntityHandle entity = 0;
        Vector3 value;
    };
    Given coordsGiven_;
    struct FrameGiven {
        EntityHandle entity = 0;
        std::optional<Vector3> origin;
        Vector3 forward;
    };
    FrameGiven frameGiven_;
    // The surface probe the script started last, until its result is handed out.
    struct SurfaceProbe {
        std::int32_t handle = 0;
        EntityHandle prop = 0;
        std::optional<Hash> model;
        Vector3 from;  // where the probe starts, above the seat
        // The prop's origin and the probe's spot in its frame, when the prop's frame was one the
        // game can place a surface in: level or pitched, its up square to its forward axis and
        // to its right, which lies level.
        std::optional<Vector3> origin;
        float across = 0.0f;
        float forward = 0.0f;
        Vector3 axis;  // the prop's forward axis, a unit vector
        Vector3 up;    // its up axis
    };
    std::optional<SurfaceProbe> surfaceProbe_;
    // A seat's surface as the game answered the script's probe: on a prop of `model`, the probe
    // run `across` metres along the prop's right axis and `forward` metres along its front, the
    // surface `height` metres above the prop's origin in its frame, within the -2 to 3 m the
    // script takes.
    struct Surface {
        Hash model = 0;
        float across = 0.0f;
        float forward = 0.0f;
        float height = 0.0f;
    };
    std::vector<Surface> surfaces_;
};

}  // namespace sim
