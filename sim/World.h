#pragma once

// The game world the stand-in keeps: a small, deterministic model of what the plug-in asks of
// the game. Conventions: the ground is the plane z = 0 unless the terrain is staged otherwise
// (sim/Terrain.h); a ped's position is its root, about 1 m above its feet (pedRootHeight), as the
// game reports it; props and walls rest on their positions. Angles are degrees, yaw
// counter-clockwise from +y. One frame is one advance().

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "host/GameTypes.h"
#include "sim/Geometry.h"
#include "sim/Terrain.h"

namespace sim {

using sedrin::EntityHandle;
using sedrin::Hash;
using sedrin::Vector3;

inline constexpr Hash unarmed = 0xA2719263;   // WEAPON_UNARMED
inline constexpr float pedRootHeight = 1.0f;  // metres above the feet
inline constexpr float walkingPace = 1.4f;    // metres per second at move speed 1
inline constexpr float turnRate = 360.0f;     // degrees per second while turning to face
inline constexpr int sequencePoolSize = 64;   // task sequences open or not yet cleared
inline constexpr int shapeTestPoolSize = 32;  // shape tests started and not yet read
// How far a ped getting up out of a scenario steps from where it stood before it sat down.
inline constexpr float exitStep = 0.5f;  // metres
// The game's attribute cores, by index; each holds 0 to 100.
inline constexpr int healthCore = 0;
inline constexpr int staminaCore = 1;
inline constexpr int deadEyeCore = 2;
// Shape-test flags: what a probe may hit.
inline constexpr int probeMap = 1;       // map geometry: the walls
inline constexpr int probePeds = 4;      // peds, the player included unless ignored
inline constexpr int probeObjects = 16;  // props

enum class EntityKind { Ped, Object };

enum class TaskKind {
    Walk,      // TASK_FOLLOW_NAV_MESH_TO_COORD: straight to the point, on the ground
    Turn,      // TASK_TURN_PED_TO_FACE_COORD
    Scenario,  // TASK_START_SCENARIO_IN_PLACE_HASH
    UsePoint,  // TASK_USE_SCENARIO_POINT: onto the point, turned to its heading, then its scenario
};

// One task as the game received it.
struct Task {
    TaskKind kind = TaskKind::Walk;
    Vector3 target;              // Walk, Turn: the point to walk to or to face
    float moveSpeed = 1.0f;      // Walk: multiple of the walking pace
    float stoppingRange = 0.0f;  // Walk: the walk ends this close to the target (metres)
    int durationMs = -1;         // Walk: time limit; Turn, Scenario: duration; -1 = none
    Hash scenario = 0;           // Scenario
    int point = 0;               // UsePoint
    std::string animation;       // UsePoint: the conditional animation asked for; "" any
    int elapsedMs = 0;
};

// How a ped leaves its scenario when its tasks are cleared for an exit (CLEAR_PED_TASKS with
// p2 false): getting up forwards, or stepping towards a point.
struct ScenarioExit {
    enum class Kind { Normal, Directed };
    Kind kind = Kind::Normal;
    Vector3 towards;  // Directed: the point aimed at
};

// An exit a ped played: which, off which point, and where it ended up standing.
struct PlayedExit {
    EntityHandle ped = 0;
    ScenarioExit exit;
    int point = 0;  // the scenario point it got up from; 0 a scenario in place
    Vector3 stoodAt;
    std::int64_t atMs = 0;
};

struct PedState {
    bool onFoot = true;  // false while riding or in a vehicle
    Hash weapon = unarmed;
    bool freeAiming = false;
    bool inMeleeCombat = false;
    bool inCover = false;
    bool crouched = false;  // what GET_PED_CROUCH_MOVEMENT reports
    bool climbing = false;
    Hash scenario = 0;              // the scenario the ped is in; 0 none
    int scenarioPoint = 0;          // the scenario point it uses for it; 0 none
    Vector3 stoodAt;                // where it stood before it sat down on a point
    std::string scenarioAnimation;  // the conditional animation it was told to use the point with
    // The exit set for its scenario (SET_PED_SHOULD_PLAY_..._SCENARIO_EXIT), played when its
    // tasks are next cleared for an exit; none: the scenario's normal one.
    std::optional<ScenarioExit> exit;
    std::array<int, 3> cores{50, 50, 50};
    std::deque<Task> tasks;  // the running task first
};

struct Entity {
    EntityHandle handle = 0;
    EntityKind kind = EntityKind::Object;
    Hash model = 0;
    Vector3 position;
    Vector3 rotation;    // pitch, roll, yaw, as GET_ENTITY_ROTATION reports them
    float speed = 0.0f;  // metres per second
    // A prop's collision solid in its own frame, relative to its position; peds and
    // props without one are never hit by shape tests.
    std::optional<Solid> shape;
    PedState ped;  // peds only

    float yaw() const { return rotation.z; }
};

// A box of the given full size standing on the prop's position: a crate, a table.
UprightBox restingBox(float width, float depth, float height);

// A seat standing on the prop's position, `width` across and `depth` from front to back, whose
// sitters face its -y: its seat's top `seatHeight` up, a backrest along its back (+y) edge rising
// to `height`, and an arm at either end, higher than the seat and lower than the back.
Solid seatWithBackAndArms(float width, float depth, float height, float seatHeight);

// The solid of a prop of the model, as the game's models of its kind have it, told apart by the
// model's name: a chair 0.5 m wide, its seat 0.45 m up, a couch 1.6 m, a bench 1.9 m, a church pew
// 2.2 m and a long bench 2.4 m, each with a back and arms; a stool 0.4 m and a stump 0.6 m, sat
// on their tops; anything else a 0.5 m box, 1 m tall.
Solid shapeOfModel(std::string_view model);

// A scenario point attached to a prop, or, on entity 0, standing at a place of the world.
struct ScenarioPoint {
    int id = 0;
    EntityHandle entity = 0;
    Hash scenario = 0;
    Vector3 offset;           // in the entity's frame; on entity 0, the world position
    float heading = 0.0f;     // relative to the entity's yaw; on entity 0, the world's yaw
    std::uint32_t p7 = 0;     // the argument after the heading as passed: a float's bit pattern
    std::uint32_t flags = 0;  // bit n: the game's flag n set (_SET_SCENARIO_POINT_FLAG)
    bool exists = true;
    EntityHandle user = 0;  // the ped using it; 0 none

    bool flag(int number) const { return (flags >> number & 1u) != 0; }
};

// Where a scenario point is in the world and which way it faces (yaw, degrees).
struct PointPlace {
    Vector3 position;
    float yaw = 0.0f;
};

struct Prompt {
    int handle = 0;
    Hash control = 0;
    std::string text;
    bool holdMode = false;
    int holdTimeMs = 0;
    bool registered = false;  // _UI_PROMPT_REGISTER_END was called
    bool deleted = false;     // _UI_PROMPT_DELETE was called: the handle names nothing any more
    // The game shows a newly registered prompt, enabled, until it is told otherwise.
    bool enabled = true;
    bool visible = true;
    int heldMs = 0;  // how long its control has been held while the prompt was on screen

    bool onScreen() const { return registered && !deleted && enabled && visible; }
};

struct ShapeTestResult {
    bool hit = false;
    Vector3 endCoords;  // the first contact; (0, 0, 0) on a miss, as the game reports it
    Vector3 normal;
    EntityHandle entity = 0;  // 0 for walls and on a miss
};

enum class ShapeTestStatus { Unknown = 0, Pending = 1, Ready = 2 };

// The two millisecond timers every script has: TIMERA and TIMERB.
enum class ScriptTimer { A, B };

class World {
  public:
    World();

    // --- Staging: what scenes and tests build the world from.
    // A prop whose solid is its model's box (shapeOfModel).
    EntityHandle spawnProp(std::string_view model, Vector3 position, float yaw = 0.0f);
    // A prop with another solid; none: shape tests pass through it.
    EntityHandle spawnProp(std::string_view model, Vector3 position, float yaw,
                           std::optional<Solid> shape);
    // Tilts a prop, as one lying on a slope or knocked askew: `pitch` degrees about its right axis
    // (its forward axis up), `roll` degrees about its forward axis (its right axis down). Shape
    // tests meet its solid tilted, and points on it turn with it.
    void tiltProp(EntityHandle prop, float pitch, float roll);
    EntityHandle spawnPed(Vector3 position, float yaw = 0.0f);
    // A stranger sitting on the prop at `offset` in its frame (x across it, y along its front, z
    // up), facing `heading` degrees from the prop's way, as the game's own peds sit in its
    // scenarios: the new ped, or 0 when there is no such prop.
    EntityHandle seatStranger(EntityHandle prop, Vector3 offset, float heading = 180.0f);
    // The game deletes an entity; scenario points attached to it go with it.
    void removeEntity(EntityHandle handle);
    // A wall along the ground from `from` to `to`, rising `height` metres from their height.
    void addWall(Vector3 from, Vector3 to, float height = 3.0f, float thickness = 0.2f);
    const std::vector<UprightBox>& walls() const { return walls_; }
    void placePlayer(Vector3 position, float yaw);
    // The player walks in a straight line, one step a frame, facing the way it goes, and stops
    // on the point. A seated player gets up first, as a push of the stick makes it.
    void walkPlayerTo(Vector3 target, float speed = walkingPace);
    bool playerWalking() const { return playerWalk_.has_value(); }
    // The ped (the player by default) takes a scenario point: it moves onto the prop at the
    // point's offset, turns to the point's heading and uses the point's scenario.
    bool sitOn(int point) { return sitOn(point, playerHandle); }
    bool sitOn(int point, EntityHandle ped);
    // The ped leaves its scenario and stands where it stood before sitting down.
    void standUp() { standUp(playerHandle); }
    void standUp(EntityHandle ped);
    void holdControl(Hash control);
    void releaseControl(Hash control);
    // Frames a capsule probe stays pending before its result is ready; 0 = ready at once.
    int capsulePendingFrames = 0;
    // The same for a line probe; the game answers most of them at once.
    int linePendingFrames = 0;

    // --- Entities.
    Entity* find(EntityHandle handle);
    const Entity* find(EntityHandle handle) const;
    Entity* findPed(EntityHandle handle);
    const Entity* findPed(EntityHandle handle) const;
    Entity& player() { return *find(playerHandle); }
    const Entity& player() const { return *find(playerHandle); }
    const std::map<EntityHandle, Entity>& entities() const { return entities_; }
    // The nearest ped within `radius` of the point, the player included; 0 when none.
    EntityHandle closestPed(Vector3 point, float radius) const;
    // The box GET_MODEL_DIMENSIONS gives a model, in the model's frame: the bounds of the solid
    // of the first prop of the model that has one, so that a scene giving a prop another solid
    // gives its model that size; else those of a seat model of that hash (shapeOfModel), else a
    // crate's.
    UprightBox modelBox(Hash model) const;

    // --- The map's ground, water and interiors, and the game's own scenario points.
    Terrain terrain;
    // Whether the entity is in water: a ped's feet (pedRootHeight below its root), any other
    // entity's position, below a river's surface.
    bool entityInWater(EntityHandle handle) const;
    // Whether a scenario point, the game's own or a living one made by a script, lies within
    // `radius` metres of `at`.
    bool scenarioExistsInArea(Vector3 at, float radius) const;

    // --- The gameplay camera: behind the player, its yaw the player's, unless a scene turns it.
    std::optional<Vector3> cameraRotation;  // (pitch, roll, yaw), degrees
    Vector3 gameplayCameraRotation() const;

    // --- Shape tests.
    ShapeTestResult probe(Vector3 start, Vector3 end, float radius, int flags,
                          EntityHandle ignore) const;
    // The new test's handle, or 0 when the pool is full.
    int startShapeTest(Vector3 start, Vector3 end, float radius, int flags, EntityHandle ignore,
                       int pendingFrames);
    // A ready result is handed out once; the game then forgets the test.
    ShapeTestStatus takeShapeTestResult(int handle, ShapeTestResult& result);

    // --- Prompts.
    int beginPrompt();
    // Takes the prompt off the books; one on screen is noted as a warning, since players see it
    // vanish.
    void deletePrompt(int handle);
    // A prompt not deleted; null for any other handle.
    Prompt* findPrompt(int handle);
    const Prompt* findPrompt(int handle) const;
    // Every prompt registered, the deleted ones included.
    const std::vector<Prompt>& prompts() const { return prompts_; }
    // The prompt not deleted with that label.
    const Prompt* promptWithText(std::string_view text) const;
    // Hold mode: on screen, its control held for the hold time, and still held.
    bool holdCompleted(int prompt) const;

    // --- Controls.
    bool controlHeld(Hash control) const;

    // --- Scenario points.
    // A point on the prop request.entity; 0, with a warning, when there is no such entity.
    int createScenarioPoint(const ScenarioPoint& request);
    // A point standing on its own at a place of the world, on entity 0.
    int createScenarioPointAt(Hash scenario, Vector3 at, float heading);
    void setScenarioPointFlag(int id, int flag, bool value);
    void deleteScenarioPoint(int id);
    ScenarioPoint* scenarioPoint(int id);
    const ScenarioPoint* scenarioPoint(int id) const;
    bool scenarioPointExists(int id) const;
    // Every point ever created, deleted ones included, oldest first.
    const std::vector<ScenarioPoint>& scenarioPoints() const { return points_; }
    int livingScenarioPoints() const;
    // Where the point is now: its prop's position and yaw with the point's offset and heading.
    // Nothing for a point whose prop is gone.
    std::optional<PointPlace> placeOf(const ScenarioPoint& point) const;

    // --- Tasks.
    // The new sequence's id, or -1 when the pool is exhausted.
    int openSequence();
    void closeSequence(int id);
    // A ped of 0 adds the task to the open sequence; any other ped drops what it was doing and
    // runs the task from the next frame.
    void giveTask(EntityHandle ped, const Task& task);
    void performSequence(EntityHandle ped, int id);
    void clearSequence(int id);
    // Ends the ped's tasks and scenario. A ped on a scenario point stands where it stood before it
    // sat down, and for an exit (`withExit`: CLEAR_PED_TASKS with p2 false) steps on from there:
    // towards the point of a directed exit, forwards for the normal one.
    void clearTasks(EntityHandle ped, bool withExit = false);
    // The exit the ped plays when its tasks are next cleared for one; false when it is in no
    // scenario and about to start none.
    bool setScenarioExit(EntityHandle ped, ScenarioExit exit);
    int sequencesInUse() const;
    // The last exit a ped played out of a scenario.
    std::optional<PlayedExit> lastExit;

    // --- Script timers (TIMERA, TIMERB), the game's clock and cores.
    int timer(ScriptTimer which) const;
    // GET_GAME_TIMER: the world's clock in milliseconds.
    std::int32_t gameTimer() const { return static_cast<std::int32_t>(nowMs); }
    void setTimer(ScriptTimer which, int value);
    int coreValue(EntityHandle ped, int core);
    void setCoreValue(EntityHandle ped, int core, int value);

    // Misuse of the game that the real one would ignore or assert on, for scenes to show.
    void warn(std::string message);
    const std::vector<std::string>& warnings() const { return warnings_; }

    // A game text that lives as long as the world, as the game's text pool does.
    const char* keepText(std::string text);

    // One frame of the game: the clock moves on by `milliseconds` and everything steps.
    void advance(int milliseconds);

    EntityHandle playerHandle = 0;
    std::int64_t nowMs = 0;
    std::int64_t frame = 0;

  private:
    struct TimerSetting {
        std::int64_t setAtMs = 0;
        int value = 0;
    };
    struct PendingShapeTest {
        int handle = 0;  // 0 = a free slot
        int framesLeft = 0;
        ShapeTestResult result;
    };
    struct TaskSequence {
        bool inUse = false;
        bool open = false;
        std::vector<Task> tasks;
    };
    struct ScriptedWalk {
        Vector3 target;
        float speed = walkingPace;
    };

    EntityHandle spawn(EntityKind kind, Hash model, Vector3 position, float yaw);
    TaskSequence* findSequence(int id);
    int addScenarioPoint(const ScenarioPoint& request);
    void endScenario(Entity& ped);
    // The ped, just out of its scenario, gets up as `exit` says.
    void playExit(Entity& ped, const ScenarioExit& exit, int point);
    // One frame of a ped going onto a scenario point; true once it uses it, or gave up.
    bool usePointStep(Entity& ped, const Task& task, int milliseconds);
    // The ped sits on the point: it takes the point's place and scenario.
    void takePoint(Entity& ped, ScenarioPoint& point, const PointPlace& place);
    void walkPlayer(int milliseconds);
    void runTasks(Entity& ped, int milliseconds);
    void updatePromptHolds(int milliseconds);

    std::map<EntityHandle, Entity> entities_;
    std::vector<UprightBox> walls_;
    std::vector<ScenarioPoint> points_;
    std::vector<Prompt> prompts_;
    std::array<PendingShapeTest, shapeTestPoolSize> shapeTests_{};  // a fixed pool, as the game's
    std::array<TaskSequence, sequencePoolSize> sequences_{};
    int openSequence_ = 0;
    std::set<Hash> heldControls_;
    std::array<TimerSetting, 2> timers_{};
    std::optional<ScriptedWalk> playerWalk_;
    std::deque<std::string> texts_;
    std::vector<std::string> warnings_;
    EntityHandle nextEntity_ = 1000;
    int nextShapeTest_ = 1;
};

}  // namespace sim
