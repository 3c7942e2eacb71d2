#include "sim/ChaosGame.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>

#include "sim/GameHash.h"

namespace sim {
namespace {

constexpr float huge = std::numeric_limits<float>::max();
constexpr float infinity = std::numeric_limits<float>::infinity();
constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
constexpr float tiny = std::numeric_limits<float>::denorm_min();
constexpr std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t highest = std::numeric_limits<std::int32_t>::max();

// Values at the edges of what the plug-in compares against: the seat's 2 m and the wall's 1 m
// reach, exactly and one step below and above, and the floats that break arithmetic.
constexpr float edgeFloats[] = {0.0f,     -0.0f,       0.5f,       0.99999994f, 1.0f, 1.99999988f,
                                2.0f,     2.00000024f, 1.0e30f,    -1.0e30f,    huge, -huge,
                                infinity, -infinity,   notANumber, tiny};

// The ends of the 32-bit range, and the settle time and restoration interval, with neighbours.
constexpr std::int32_t edgeInts[] = {lowest, lowest + 1, -1,   0,    1,    100,         499,
                                     500,    501,        7999, 8000, 8001, highest - 1, highest};

// How calm the game is for a spell: the chance that an answer is the ordinary one.
constexpr double calmness[] = {0.3, 0.6, 0.85, 0.95, 0.99};
// The share of spots strangers stand at, for a spell: every one now and then.
constexpr double crowds[] = {0.0, 0.0, 0.25, 0.5, 1.0};
// Widths of a prop's box at the edges of the script's rules: the narrowest and widest box
// believed, a place's least width, neighbours of 0.75 m multiples, eight places and more.
constexpr float edgeWidths[] = {0.01f, 0.0099999998f, 0.4f,       0.79999995f, 0.8f, 1.2f,
                                1.5f,  2.25f,         2.2499998f, 3.0f,        6.0f, 6.4f,
                                9.0f,  19.999998f,    20.0f,      20.000002f};
// Strangers' handles: negative, where no handle the game gives the player ever is.
constexpr EntityHandle firstStranger = -5000;
constexpr std::size_t strangerCount = 8;
// On a walk, strangers sit along the prop, up to this many, each a few centimetres off the spot
// a chair's point would have there.
constexpr std::size_t strangersAlong = 3;
// The player walking along a prop: at the walking pace, up to this far either side of its origin.
constexpr float stepAlong = 0.028f;  // metres a frame of 20 ms
constexpr float reachAlong = 2.5f;
constexpr std::size_t rememberedModels = 64;

// A seat's surface the script takes: within the height field's -2 to 3 m, facing up at least as
// much as a normal of z 0.7 in the prop's frame.
constexpr float lowestSurface = -2.0f;
constexpr float highestSurface = 3.0f;
// Heights at the ends of the script's range, a millimetre inside and outside it, and far off.
// None is 0 or ends in a half hundredth, so that the script's 2 decimals of what it works out
// are those of the height drawn.
constexpr float edgeSurfaces[] = {-1.999f, 2.999f, -0.35f, -2.001f, 3.001f, 5.0f, -40.0f, 1.0e6f};
// Normals tilted about the prop's right axis, as (0, towards its front, along its up): just
// enough upward for a seat, and just too little.
constexpr Vector3 tiltedUp{0.0f, -0.70420168f, 0.71f};
constexpr Vector3 tiltedTooFar{0.0f, -0.72380937f, 0.69f};
// A prop frame the game can place a surface in: a position within this of the world's origin,
// where a float's steps are small enough that the height the script works out from the game's
// numbers is the one drawn to within a tenth of a millimetre, level or pitched.
constexpr float worldReach = 1000.0f;  // metres
// A prop on a slope: pitched by up to this either way, in radians (35 degrees).
constexpr float steepestPitch = 0.61086524f;

constexpr Vector3 somewhere{100.0f, 100.0f, 1.0f};
// The map's ground where a calm game places the player, their root a metre above it, and a step
// up from it.
constexpr float mapGround = somewhere.z - 1.0f;
constexpr float groundStep = 0.25f;
constexpr std::size_t rememberedEntities = 16;
constexpr std::size_t rememberedPoints = 64;
// Deleted prompts remembered, and registrations kept between two takes: far more than a run's
// settings changes bring about between two frames.
constexpr std::size_t rememberedPrompts = 64;
constexpr std::size_t keptPromptRequests = 64;
// Point requests kept between two takes, far more than one frame asks for.
constexpr std::size_t keptPointRequests = 64;
constexpr std::size_t maxFaults = 50;

}  // namespace

void ChaosGame::noteCall(NativeCall& call) {
    const std::int64_t frame = sim_.frame();
    ++tally_.calls;
    if (frame != callFrame_) {
        callFrame_ = frame;
        callsInFrame_ = 0;
        strangerToldLast_ = false;
    }
    tally_.mostCallsInFrame = std::max(tally_.mostCallsInFrame, ++callsInFrame_);
    if (callsInFrame_ > maxCallsPerFrame) {
        // The script will never yield again: say how to replay this before giving up.
        std::fprintf(stderr,
                     "chaos seed %u: more than %llu native calls on frame %lld without a yield\n",
                     seed_, static_cast<unsigned long long>(maxCallsPerFrame),
                     static_cast<long long>(frame));
        std::fflush(stderr);
        std::abort();
    }
    if (frame >= calmUntilFrame_) {
        startSpell(frame);
    } else if (walk_ && callsInFrame_ == 1) {
        walkOn();  // a step a frame
    }
    for (const std::uint64_t part : {call.hash, static_cast<std::uint64_t>(frame)}) {
        digest_ = (digest_ ^ part) * 0x100000001B3;  // FNV-1a prime
    }
    // Whatever a native does not set is garbage, as in the game: the plug-in must read the low
    // half of a 32-bit result only.
    for (std::uint64_t& slot : call.result)
        slot = draw64();
}

void ChaosGame::startSpell(std::int64_t frame) {
    calm_ = calmness[below(std::size(calmness))];
    calmUntilFrame_ = frame + 50 + below(500);
    crowd_ = crowds[below(std::size(crowds))];
    ledgeDrop_ = chance(0.2) ? uniform(0.2f, 2.0f) : 0.0f;
    walk_.reset();
    if (calm_ < 0.85 || !chance(0.3)) return;
    Walk walk;
    walk.propAt = position();
    walk.propForward = direction();
    walk.across = uniform(-reachAlong, reachAlong);
    walk.step = chance(0.5) ? stepAlong : -stepAlong;
    const Vector3 f = walk.propForward;
    const Vector3 right{f.y, -f.x, 0.0f};
    for (std::size_t count = below(strangersAlong + 1); count > 0; --count) {
        const float x = uniform(-reachAlong, reachAlong);
        const float off = uniform(-0.05f, 0.05f);
        walk.strangers.push_back({walk.propAt.x + right.x * x + f.x * off,
                                  walk.propAt.y + right.y * x + f.y * off,
                                  walk.propAt.z + 0.5f + off});
    }
    walk_ = walk;
    walkOn();
}

bool ChaosGame::pastLedge(Vector3 at) const {
    if (playerPass_ != tally_.passes || playersAt_.empty()) return false;
    constexpr float ledgeReach = 0.5f;
    return std::all_of(playersAt_.begin(), playersAt_.end(), [&](Vector3 player) {
        const float x = at.x - player.x;
        const float y = at.y - player.y;
        return !(x * x + y * y < ledgeReach * ledgeReach);
    });
}

void ChaosGame::walkOn() {
    Walk& walk = *walk_;
    ++tally_.walkingFrames;
    walk.across += walk.step;
    if (std::fabs(walk.across) > reachAlong) walk.step = -walk.step;
    const Vector3 f = walk.propForward;
    const Vector3 right{f.y, -f.x, 0.0f};
    walk.player = {walk.propAt.x + right.x * walk.across + f.x,
                   walk.propAt.y + right.y * walk.across + f.y, walk.propAt.z + 1.0f};
}

void ChaosGame::fault(std::string what) {
    if (faults_.size() < maxFaults) {
        faults_.push_back("frame " + std::to_string(sim_.frame()) + ": " + std::move(what));
    }
}

void ChaosGame::endFrame() {
    const std::int64_t sincePass = sim_.frame() - lastPassFrame_;
    if (lastPassFrame_ >= 0 && sincePass > maxFramesPerPass && !stuckReported_) {
        stuckReported_ = true;
        fault("the script loop has not come round for " + std::to_string(sincePass) + " frames");
    }
    if (shownPrompts_.size() > 1) {
        fault(std::to_string(shownPrompts_.size()) + " of the script's prompts on screen at once");
    }
    // A sit's prompt known by its handle: no other prompt of the script's holds the handle too (a
    // wild answer may give two prompts one handle).
    for (const auto& [pose, prompt] : spotPrompts_) {
        const auto holding = promptsHolding_.find(prompt);
        const bool known = holding == promptsHolding_.end() || holding->second <= 1;
        if (pose != SpotPose::Rail && known && heldPoint_ != 0 &&
            std::find(shownPrompts_.begin(), shownPrompts_.end(), prompt) != shownPrompts_.end()) {
            fault(std::string("the ") + (pose == SpotPose::Ledge ? "ledge's" : "ground's") +
                  " prompt on screen beside the seat point " + std::to_string(heldPoint_));
        }
    }
}

namespace {

// What the game wrote through out-parameter `index` of the call, if it wrote it.
const OutWrite* writtenOut(const NativeCall& call, std::size_t index) {
    for (std::size_t i = 0; i < call.writeCount; ++i) {
        if (call.writes[i].argument == index) return &call.writes[i];
    }
    return nullptr;
}

// A BOOL or int the game returned, as the script reads it: the low 32 bits.
std::int32_t answered(const NativeCall& call) {
    return static_cast<std::int32_t>(call.result[0] & 0xFFFFFFFF);
}

// The ground answered level: found, and its normal, where written, upward by 20 degrees or less.
bool levelGround(const NativeCall& call) {
    const OutWrite* normal = writtenOut(call, 4);
    return answered(call) != 0 && !(normal && std::bit_cast<float>(normal->values[2]) < 0.94f);
}

// Whether two points are one to the bit, NaNs included.
bool sameBits(Vector3 a, Vector3 b) {
    const auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f); };
    return bits(a.x) == bits(b.x) && bits(a.y) == bits(b.y) && bits(a.z) == bits(b.z);
}

template <class Said>
std::string spotRefusal(const Said& said) {
    std::string text;
    for (const auto& [holds, what] :
         {std::pair{said.slope, " a slope"}, std::pair{said.indoors, " indoors"},
          std::pair{said.water, " water"}, std::pair{said.dropOutside, " a drop out of range"}}) {
        if (holds) text += what;
    }
    return text;
}

}  // namespace

void ChaosGame::measureIs(SpotPose pose) {
    measure_.pose = pose;
    if (pose == SpotPose::Ground) measure_.said.slope = measure_.said.slope || measure_.laterSlope;
    if (pose == SpotPose::Ground) ++tally_.groundMeasures;
    if (pose == SpotPose::Ledge) ++tally_.ledgeMeasures;
    if (pose == SpotPose::Rail) ++tally_.railMeasures;
    // The rail lean the script starts leans on the rail its last measure found.
    if (pose == SpotPose::Rail) railMeasured_ = measure_.facing;
}

void ChaosGame::watchSpotPoses(const NativeCall& call) {
    const std::uint64_t hash = call.hash;
    const bool measuring = measure_.pass == tally_.passes;
    const SpotPose pose = measure_.pose;
    if (hash == native("ENTITY::GET_ENTITY_COORDS")) {
        if (playerPass_ != tally_.passes) {
            playersAt_.clear();
            playerFrames_.clear();
        }
        playerPass_ = tally_.passes;
        if (playerGiven_ != 0 && coordsGiven_.entity == playerGiven_)
            playersAt_.push_back(coordsGiven_.value);
    } else if (hash == native("ENTITY::GET_ENTITY_FORWARD_VECTOR")) {
        // The script places the player by a position and the forward vector right after it.
        if (playerGiven_ != 0 && frameGiven_.entity == playerGiven_ && frameGiven_.origin &&
            playerPass_ == tally_.passes) {
            playerFrames_.emplace_back(*frameGiven_.origin, frameGiven_.forward);
        }
    } else if (hash == native("MISC::GET_GROUND_Z_AND_NORMAL_FOR_3D_COORD")) {
        const OutWrite* z = writtenOut(call, 3);
        const float zRead =
            z ? std::bit_cast<float>(z->values[0]) : std::numeric_limits<float>::quiet_NaN();
        const bool slope = answered(call) != 0 && [&] {
            const OutWrite* normal = writtenOut(call, 4);
            return normal && std::bit_cast<float>(normal->values[2]) < 0.94f;
        }();
        const Vector3 from = call.vec(0);
        if (playerPass_ == tally_.passes &&
            std::any_of(playersAt_.begin(), playersAt_.end(),
                        [&](Vector3 player) { return sameBits(from, player); })) {
            // Every pose measures its spot from the feet's ground below the player: a measure
            // begins.
            measure_ = {};
            measure_.pass = tally_.passes;
            measure_.said.slope = slope;
            measure_.feetZ = answered(call) != 0 ? zRead : std::numeric_limits<float>::quiet_NaN();
            for (const auto& [at, forward] : playerFrames_) {
                const float length = std::sqrt(forward.x * forward.x + forward.y * forward.y);
                if (sameBits(at, from) && length > 0.0f && std::isfinite(length))
                    measure_.facing = Vector3{forward.x / length, forward.y / length, 0.0f};
            }
            ++tally_.spotsMeasured;
            if (slope) ++tally_.spotsSlope;
        } else if (!measuring) {
            // No measure on this pass: the room to get up, the ground that way, then a probe.
            roomSaid_ = {levelGround(call), std::nullopt, false};
        } else if (pose == SpotPose::Unknown) {
            // The ledge's drop ahead, or the ground's beside the feet.
            if (!measure_.aheadAsked) {
                measure_.aheadAsked = true;
                measure_.aheadZ =
                    answered(call) != 0 ? zRead : std::numeric_limits<float>::quiet_NaN();
            }
            measure_.laterSlope = measure_.laterSlope || slope;
        } else if (pose == SpotPose::Ground && slope) {
            measure_.said.slope = true;
        }
    } else if (hash == native("INTERIOR::IS_COLLISION_MARKED_OUTSIDE")) {
        if (measuring && pose == SpotPose::Unknown) measureIs(SpotPose::Ground);
        if (answered(call) == 0) {
            measure_.said.indoors = true;
            ++tally_.spotsIndoors;
        }
    } else if (hash == native("ENTITY::IS_ENTITY_IN_WATER") ||
               hash == native("WATER::TEST_VERTICAL_PROBE_AGAINST_ALL_WATER")) {
        const bool probe = hash == native("WATER::TEST_VERTICAL_PROBE_AGAINST_ALL_WATER");
        const bool water = probe ? answered(call) == 1 : answered(call) != 0;
        if (probe && measuring && pose == SpotPose::Unknown) {
            // The ledge's first water probe is the drop's: water lying above its ground is what
            // the legs hang over.
            measureIs(SpotPose::Ledge);
            const OutWrite* height = writtenOut(call, 4);
            float floor = measure_.aheadZ;
            const float surface = height ? std::bit_cast<float>(height->values[0])
                                         : std::numeric_limits<float>::quiet_NaN();
            if (water && !std::isnan(surface) && (std::isnan(floor) || surface > floor))
                floor = surface;
            const float drop = measure_.feetZ - floor;
            measure_.said.dropOutside = !(drop >= 0.45f && drop <= 1.5f);
        } else if (water && !measure_.said.water) {
            measure_.said.water = true;
            ++tally_.spotsWater;
        }
    } else if (hash == native("SHAPETEST::START_EXPENSIVE_SYNCHRONOUS_SHAPE_TEST_LOS_PROBE")) {
        if (measuring && pose == SpotPose::Unknown) {
            measureIs(SpotPose::Rail);
        } else if (!measuring && roomSaid_.ground && call.i32(6) == 23) {
            roomSaid_.probe = answered(call);
        }
    } else if (hash == native("SHAPETEST::GET_SHAPE_TEST_RESULT")) {
        if (!measuring && roomSaid_.probe && call.i32(0) == *roomSaid_.probe) {
            const OutWrite* hit = writtenOut(call, 1);
            // Only 1 is "not ready": any other status hands the result out as it was written.
            roomSaid_.clear = answered(call) != 1 && !(hit && (hit->values[0] & 0xFF) != 0);
        }
    } else if (hash == native("HUD::_UI_PROMPT_REGISTER_BEGIN") ||
               hash == native("HUD::_UI_PROMPT_DELETE")) {
        // Deleted, or given to a new prompt too by a wild answer: which prompt the handle names is
        // unknown until the pose's prompt shows after a measure again.
        const std::int32_t prompt =
            hash == native("HUD::_UI_PROMPT_DELETE") ? call.i32(0) : answered(call);
        std::erase_if(spotPrompts_, [&](const auto& known) { return known.second == prompt; });
    } else if (hash == native("HUD::_UI_PROMPT_SET_VISIBLE") && call.u32(1) != 0) {
        if (groundPoint_ != 0) {
            fault("a prompt shown while the sit's point " + std::to_string(groundPoint_) +
                  " is left behind");
        }
        // A pose's prompt is the one offered right after its spot is measured, on that pass.
        if (measuring && !measure_.shown && pose != SpotPose::Unknown) {
            measure_.shown = true;
            spotPrompts_[pose] = call.i32(0);
            if (pose == SpotPose::Ground) ++tally_.groundOffers;
            if (pose == SpotPose::Ledge) ++tally_.ledgeOffers;
            if (pose == SpotPose::Rail) ++tally_.railOffers;
            if (pose != SpotPose::Rail && measure_.said.any()) {
                fault(std::string("the ") + (pose == SpotPose::Ledge ? "ledge's" : "ground's") +
                      " prompt shown where the game answered" + spotRefusal(measure_.said));
            }
        }
    } else if (hash == native("TASK::CREATE_SCENARIO_POINT_HASH")) {
        if (groundPoint_ != 0) {
            fault("a point to sit on made while the last one, " + std::to_string(groundPoint_) +
                  ", is left behind");
        }
        if (measuring && pose != SpotPose::Rail && pose != SpotPose::Unknown &&
            measure_.said.any()) {
            fault(std::string("a point to sit on the ") +
                  (pose == SpotPose::Ledge ? "ledge" : "ground") + " made where the game answered" +
                  spotRefusal(measure_.said));
        }
        groundPoint_ = answered(call);
        roomSaid_ = {};
        // Which sit the point is for is known when it is made on the pass of the measure; the
        // pose faces its heading, the way a ledge's drop lies.
        sitPose_ = measuring ? pose : SpotPose::Unknown;
        constexpr double radiansPerDegree = 0.017453292519943295;
        const double heading = static_cast<double>(call.f32(4)) * radiansPerDegree;
        sitFacing_ = {static_cast<float>(-std::sin(heading)), static_cast<float>(std::cos(heading)),
                      0.0f};
        if (groundPoint_ != 0) ++tally_.groundPoints;
    } else if (hash == native("TASK::CREATE_SCENARIO_POINT_HASH_ATTACHED_TO_ENTITY")) {
        if (groundPoint_ != 0) {
            fault("a seat point asked for while the sit's point " + std::to_string(groundPoint_) +
                  " is left behind");
        }
    } else if (hash == native("TASK::_DELETE_SCENARIO_POINT")) {
        if (call.i32(0) == groundPoint_) groundPoint_ = 0;
    } else if (hash == native("TASK::DOES_SCENARIO_POINT_EXIST")) {
        if (call.i32(0) == groundPoint_ && answered(call) == 0) groundPoint_ = 0;
    } else if (hash == native("PED::SET_PED_SHOULD_PLAY_DIRECTED_NORMAL_SCENARIO_EXIT")) {
        ++tally_.directedExits;
        if (!roomSaid_.ground || !roomSaid_.probe || !roomSaid_.clear) {
            fault(std::string("an exit aimed where the game answered no room: ") +
                  (!roomSaid_.ground  ? "no level ground that way"
                   : !roomSaid_.probe ? "no probe along the way"
                                      : "the probe along the way met something or never "
                                        "finished"));
        }
        // The script aims its exit 5 m from where the game placed the player last; where that was
        // far out, the aim's float has lost the way, and the length tells.
        const Vector3 aim = call.vec(1);
        const Vector3 way{aim.x - coordsGiven_.value.x, aim.y - coordsGiven_.value.y, 0.0f};
        const float length = std::sqrt(way.x * way.x + way.y * way.y);
        // The pose that aims the exit asked last whether the player still uses it.
        const bool ledge = exitFrom_ == SpotPose::Ledge;
        const bool rail = exitFrom_ == SpotPose::Rail && railFacing_.has_value();
        const Vector3 closed = ledge ? sitFacing_ : railFacing_.value_or(Vector3{});
        // The way the script turns back lies within 60 degrees of the drop or the rail; a little
        // more is left to the heading's rounding.
        const bool wayKept = std::fabs(coordsGiven_.value.x) < 1.0e5f &&
                             std::fabs(coordsGiven_.value.y) < 1.0e5f && length > 4.9f &&
                             length < 5.1f;
        if ((ledge || rail) && coordsGiven_.entity == playerGiven_ && wayKept &&
            (way.x * closed.x + way.y * closed.y) / length > 0.55f) {
            fault(ledge ? "an exit aimed over the ledge's drop" : "an exit aimed into the rail");
        }
        if (rail) ++tally_.railExits;
    } else if (hash == native("PED::IS_PED_USING_SCENARIO_HASH")) {
        // A lean asks it; of the leans, only the rail's aims an exit.
        if (answered(call) != 0) exitFrom_ = SpotPose::Rail;
    } else if (hash == native("TASK::_GET_PED_USING_SCENARIO_POINT")) {
        exitFrom_ = call.i32(0) == groundPoint_ && groundPoint_ != 0 ? sitPose_ : SpotPose::Unknown;
    } else if (hash == native("TASK::TASK_START_SCENARIO_IN_PLACE_HASH")) {
        // A fence lean starts with no duration and no heading of its own: the rail's.
        if (call.i32(2) == 0 && call.f32(5) == -1.0f) railFacing_ = railMeasured_;
    } else if (hash == native("PED::SET_PED_SHOULD_PLAY_NORMAL_SCENARIO_EXIT")) {
        ++tally_.normalExits;
    }
}

// --- Random draws.

std::uint64_t ChaosGame::draw64() {
    const std::uint64_t high = draw();
    return (high << 32) | draw();
}

bool ChaosGame::chance(double probability) {
    return static_cast<double>(draw()) < probability * 4294967296.0;
}

float ChaosGame::uniform(float low, float high) {
    return low + static_cast<float>(draw() >> 8) / 16777216.0f * (high - low);
}

float ChaosGame::anyFloat() {
    switch (below(4)) {
        case 0:
            return std::bit_cast<float>(draw());  // any bit pattern, signalling NaNs included
        case 1:
            return uniform(-100.0f, 100.0f);
        default:
            return edgeFloats[below(std::size(edgeFloats))];
    }
}

std::int32_t ChaosGame::anyInt() {
    return chance(0.5) ? edgeInts[below(std::size(edgeInts))] : static_cast<std::int32_t>(draw());
}

Vector3 ChaosGame::anyVector() {
    const float x = anyFloat();
    const float y = anyFloat();
    return {x, y, anyFloat()};
}

Vector3 ChaosGame::position() {
    if (!calm()) return anyVector();
    const float x = somewhere.x + uniform(-2.0f, 2.0f);
    const float y = somewhere.y + uniform(-2.0f, 2.0f);
    return {x, y, somewhere.z + uniform(-0.5f, 0.5f)};
}

Vector3 ChaosGame::direction() {
    if (!calm()) return anyVector();
    const float yaw = uniform(-3.14159265f, 3.14159265f);
    return {-std::sin(yaw), std::cos(yaw), 0.0f};
}

Vector3 ChaosGame::entityForward() {
    if (!calm() || !chance(0.25)) return direction();
    const float yaw = uniform(-3.14159265f, 3.14159265f);
    const float pitch = uniform(-steepestPitch, steepestPitch);
    return {-std::sin(yaw) * std::cos(pitch), std::cos(yaw) * std::cos(pitch), std::sin(pitch)};
}

EntityHandle ChaosGame::anyEntity() {
    switch (below(6)) {
        case 0:
            return 0;
        case 1:
            return player_;
        case 2:
            return static_cast<EntityHandle>(draw());
        case 3:
            return edgeInts[below(std::size(edgeInts))];
        default:
            // A handle the game gave out before, which may name nothing any more.
            return recentEntities_.empty() ? 0 : recentEntities_[below(recentEntities_.size())];
    }
}

EntityHandle ChaosGame::newEntity() {
    const EntityHandle entity = chance(0.5) && !recentEntities_.empty()
                                    ? recentEntities_[below(recentEntities_.size())]
                                    : nextHandle();
    if (recentEntities_.size() < rememberedEntities) {
        recentEntities_.push_back(entity);
    } else {
        recentEntities_[below(rememberedEntities)] = entity;
    }
    return entity;
}

Hash ChaosGame::anyModel() {
    const std::uint32_t roll = below(100);
    if (roll < 2) return lastAskedHash_;  // the name just asked about: a listed seat
    if (roll < 40 && !askedHashes_.empty()) return askedHashes_[below(askedHashes_.size())];
    return roll < 50 ? 0u : draw();
}

ChaosGame::ModelSize ChaosGame::anySize() {
    // A good box: a stool's width to a long bench's, or one at an edge of the script's rules,
    // its origin anywhere across it.
    const float width =
        chance(0.3) ? edgeWidths[below(std::size(edgeWidths))] : uniform(0.3f, 4.0f);
    const float left = -width * uniform(0.0f, 1.0f);
    const float depth = uniform(0.3f, 1.0f);
    const float height = uniform(0.4f, 1.2f);
    ModelSize size{{left, -depth / 2.0f, 0.0f}, {left + width, depth / 2.0f, height}};
    const std::uint32_t roll = below(10);
    if (roll < 6) return size;
    ++tally_.oddSizes;
    if (roll < 8) {
        switch (below(7)) {
            case 0:
                size.maximum.x = size.minimum.x;  // no width
                break;
            case 1:
                size.maximum.x = size.minimum.x + 0.005f;
                break;
            case 2:
                size.maximum.x = size.minimum.x + 25.0f;
                break;
            case 3:
                std::swap(size.minimum.x, size.maximum.x);
                break;
            case 4:
                std::swap(size.minimum.y, size.maximum.y);
                break;
            case 5:
                std::swap(size.minimum.z, size.maximum.z);
                break;
            default:
                size = {};
                break;
        }
        return size;
    }
    // Absurd: one or two of its numbers replaced by ones that break arithmetic.
    constexpr float absurd[] = {notANumber, infinity, -infinity, huge,
                                -huge,      1.0e30f,  -1.0e30f,  tiny};
    float* const numbers[] = {&size.minimum.x, &size.minimum.y, &size.minimum.z,
                              &size.maximum.x, &size.maximum.y, &size.maximum.z};
    for (std::uint32_t count = 1 + below(2); count > 0; --count) {
        float* const number = numbers[below(std::size(numbers))];
        *number = absurd[below(std::size(absurd))];
    }
    return size;
}

std::optional<EntityHandle> ChaosGame::strangerNear(NativeCall& call) const {
    if (!walk_) return std::nullopt;
    const Vector3 spot = call.vec(0);
    const float radius = call.f32(3);
    for (std::size_t i = 0; i < walk_->strangers.size(); ++i) {
        if (distanceBetween(spot, walk_->strangers[i]) <= radius) {
            return firstStranger - static_cast<EntityHandle>(i);
        }
    }
    return std::nullopt;
}

std::optional<Hash> ChaosGame::lastModelOf(EntityHandle entity) const {
    for (const auto& [given, model] : modelsGiven_) {
        if (given == entity) return model;
    }
    return std::nullopt;
}

std::optional<ChaosGame::ModelSize> ChaosGame::sizeOf(Hash model) const {
    const auto found = sizes_.find(model);
    if (found == sizes_.end()) return std::nullopt;
    return found->second;
}

std::int32_t ChaosGame::nextHandle() {
    nextHandle_ = nextHandle_ >= (1 << 30) ? 1 : nextHandle_ + 1;
    return nextHandle_;
}

// --- Answers.

void ChaosGame::returns32(NativeCall& call, std::uint32_t value) {
    call.result[0] = (call.result[0] & 0xFFFFFFFF00000000) | value;
}

void ChaosGame::returnsBool(NativeCall& call, bool value) {
    // The game's true is any non-zero value.
    if (!value) {
        returns32(call, 0);
    } else {
        returns32(call, calm() ? 1u : draw() | 0x100u);
    }
}

void ChaosGame::returnsFloat(NativeCall& call, float value) {
    returns32(call, std::bit_cast<std::uint32_t>(value));
}

void ChaosGame::returnsVector(NativeCall& call, Vector3 value) {
    const float components[] = {value.x, value.y, value.z};
    for (std::size_t i = 0; i < 3; ++i) {
        call.result[i] =
            (call.result[i] & 0xFFFFFFFF00000000) | std::bit_cast<std::uint32_t>(components[i]);
    }
}

bool ChaosGame::writesOut(NativeCall& call, std::size_t index) {
    if (!call.out(index)) return false;
    if (!chance(calm() ? 0.95 : 0.5)) {
        ++tally_.outLeftAlone;
        return false;
    }
    ++tally_.outWritten;
    return true;
}

void ChaosGame::writeOut32(NativeCall& call, std::size_t index, std::uint32_t value) {
    if (writesOut(call, index)) call.writeOut(index, value);
}

void ChaosGame::writeOutVector(NativeCall& call, std::size_t index, Vector3 value) {
    if (writesOut(call, index)) call.writeOutVector(index, value);
}

const char* ChaosGame::text(NativeCall& call, std::size_t index) {
    const char* text = call.text(index);
    // A text that is no longer there shows up here.
    if (text) static_cast<void>(std::strlen(text));
    return text;
}

void ChaosGame::ordinaryYes(ChaosGame& game, NativeCall& call) {
    game.returnsBool(call, game.calm() || game.chance(0.5));
}

void ChaosGame::ordinaryNo(ChaosGame& game, NativeCall& call) {
    game.returnsBool(call, !game.calm() && game.chance(0.5));
}

void ChaosGame::rarelyYes(ChaosGame& game, NativeCall& call) {
    game.returnsBool(call, game.chance(0.1));
}

void ChaosGame::nothing(ChaosGame&, NativeCall&) {}

void ChaosGame::startWaitedProbe(ChaosGame& game, NativeCall& call) {
    game.surfaceProbe_.reset();
    game.pendingProbe_ = game.calm() ? game.nextHandle() : game.anyInt();
    game.pendingPollsLeft_ =
        game.chance(0.4) ? 1 + static_cast<int>(game.below(maxPendingPolls)) : 0;
    game.returns32(call, static_cast<std::uint32_t>(game.pendingProbe_));
}

void ChaosGame::startSurfaceProbe(ChaosGame& game, NativeCall& call) {
    startWaitedProbe(game, call);
    ++game.tally_.surfaceProbes;
    SurfaceProbe probe;
    probe.handle = game.pendingProbe_;
    probe.prop = game.frameGiven_.entity;
    probe.model = game.lastModelOf(probe.prop);
    probe.from = call.vec(0);
    // In a frame with a unit forward vector, level or pitched, the script's right is level and
    // square to it and its up square to both; the forward offset is how far along the forward
    // vector the probe starts, and the offset across how far along the right axis the script
    // makes of it, (f.y, -f.x, 0) made a unit vector.
    const std::optional<Vector3> origin = game.frameGiven_.origin;
    const Vector3 f = game.frameGiven_.forward;
    const auto within = [](Vector3 v) {
        return std::fabs(v.x) < worldReach && std::fabs(v.y) < worldReach &&
               std::fabs(v.z) < worldReach;
    };
    const double level = double{f.x} * f.x + double{f.y} * f.y;
    const double length = level + double{f.z} * f.z;
    if (origin && within(*origin) && within(probe.from) && std::fabs(length - 1.0) < 1e-3 &&
        level > 0.25) {
        // right = (f.y, -f.x, 0) / sqrt(level); up = right x f, whose length is sqrt(length).
        const double scale = std::sqrt(level) * std::sqrt(length);
        const double up[3] = {-f.x * f.z / scale, -f.y * f.z / scale, level / scale};
        probe.origin = origin;
        probe.axis = f;
        probe.up = {static_cast<float>(up[0]), static_cast<float>(up[1]),
                    static_cast<float>(up[2])};
        const double dx = double{probe.from.x} - origin->x;
        const double dy = double{probe.from.y} - origin->y;
        const double dz = double{probe.from.z} - origin->z;
        probe.forward = static_cast<float>((dx * f.x + dy * f.y + dz * f.z) / length);
        probe.across = static_cast<float>((dx * f.y - dy * f.x) / std::sqrt(level));
    }
    game.surfaceProbe_ = probe;
}

Vector3 ChaosGame::slopeNormal() {
    // Up to 30 degrees, about the 20 degrees a pose at a spot refuses, in any direction.
    const float tilt = uniform(0.0f, 0.5236f);
    const float yaw = uniform(-3.14159265f, 3.14159265f);
    return {std::sin(tilt) * std::cos(yaw), std::sin(tilt) * std::sin(yaw), std::cos(tilt)};
}

float ChaosGame::surfaceHeight() {
    if (chance(0.3)) return edgeSurfaces[below(std::size(edgeSurfaces))];
    return static_cast<float>(1 + below(120)) / 100.0f;  // a stool's to a bar's, in hundredths
}

void ChaosGame::answerSurfaceProbe(NativeCall& call) {
    if (pendingPollsLeft_ > 0) {
        // The game writes nothing while the probe is pending.
        --pendingPollsLeft_;
        ++tally_.pendingPolls;
        returns32(call, 1);
        return;
    }
    const SurfaceProbe probe = *surfaceProbe_;
    surfaceProbe_.reset();
    // A surface on the prop, straight below the probe's start along the prop's up axis, `height`
    // up that axis from its origin; what the answer changes from it.
    std::uint32_t hit = 1;
    Vector3 at = probe.from;
    EntityHandle entity = probe.prop;
    bool normalWritten = true;
    bool seat = false;  // the script takes this answer for a seat
    const bool placeable = probe.origin && probe.model;
    const Vector3 up = placeable ? probe.up : Vector3{0.0f, 0.0f, 1.0f};
    // A normal tilted from the prop's up towards its front: `upward` of it along the up axis.
    const auto tiltedBy = [&](float upward, float frontward) {
        return Vector3{up.x * upward + probe.axis.x * frontward,
                       up.y * upward + probe.axis.y * frontward,
                       up.z * upward + probe.axis.z * frontward};
    };
    Vector3 normal = up;
    const float height = surfaceHeight();
    if (placeable) {
        const Vector3 o = *probe.origin;
        const double above = (double{at.x} - o.x) * up.x + (double{at.y} - o.y) * up.y +
                             (double{at.z} - o.z) * up.z - height;
        at = {static_cast<float>(at.x - above * up.x), static_cast<float>(at.y - above * up.y),
              static_cast<float>(at.z - above * up.z)};
    }
    switch (placeable ? below(10) : 4 + below(6)) {
        case 0:
        case 1:
        case 2:
            seat = true;
            break;
        case 3:
            normal = tiltedBy(tiltedUp.z, tiltedUp.y);
            seat = true;
            break;
        case 4:
            hit = calm() ? 0u : static_cast<std::uint32_t>(anyInt()) & ~0xFFu;  // nothing met
            at = {};
            normal = {};
            entity = 0;
            break;
        case 5: {
            // Another entity: the ground or a wall, the player, another prop.
            const EntityHandle others[] = {0, player_, newEntity()};
            entity = others[below(std::size(others))];
            if (entity == probe.prop) entity = 0;
            break;
        }
        case 6:
            (chance(0.5) ? at.z : normal.z) = notANumber;
            break;
        case 7:
            normal = placeable && chance(0.5) ? tiltedBy(tiltedTooFar.z, tiltedTooFar.y)
                                              : Vector3{0.0f, 0.0f, -1.0f};
            break;
        case 8:
            normalWritten = false;
            break;
        default:
            // A probe the game does not know: nothing written.
            returns32(call, 0);
            return;
    }
    call.writeOut(1, hit);
    call.writeOutVector(2, at);
    if (normalWritten) call.writeOutVector(3, normal);
    call.writeOut(4, entity);
    returns32(call, 2);
    if (seat && height >= lowestSurface && height <= highestSurface) {
        ++tally_.surfacesMet;
        if (probe.axis.z != 0.0f) ++tally_.pitchedSurfaces;
        surfaces_.push_back({*probe.model, probe.across, probe.forward, height});
    }
}

std::vector<float> ChaosGame::surfacesAt(Hash model, std::optional<float> across,
                                         float forward) const {
    std::vector<float> heights;
    for (const Surface& surface : surfaces_) {
        if (surface.model == model && (!across || std::fabs(surface.across - *across) <= 5e-4f) &&
            std::fabs(surface.forward - forward) <= 5e-4f) {
            heights.push_back(surface.height);
        }
    }
    return heights;
}

void ChaosGame::timer(ChaosGame& game, NativeCall& call) {
    game.returns32(call,
                   game.calm() ? game.below(20000) : static_cast<std::uint32_t>(game.anyInt()));
}

void ChaosGame::promptCompleted(ChaosGame& game, NativeCall& call) {
    promptChanged(game, call);
    game.returnsBool(call, game.chance(0.3));
}

void ChaosGame::promptChanged(ChaosGame& game, NativeCall& call) {
    const std::int32_t prompt = call.i32(0);
    if (std::find(game.deletedPrompts_.begin(), game.deletedPrompts_.end(), prompt) !=
        game.deletedPrompts_.end()) {
        game.fault(std::string(call.name) + " of the prompt " + std::to_string(prompt) +
                   ", which the script deleted");
    }
}

const ChaosGame::Answer ChaosGame::answers_[] = {
    {native("PLAYER::PLAYER_PED_ID"),
     [](ChaosGame& game, NativeCall& call) {
         const std::int64_t frame = game.sim_.frame();
         ++game.tally_.passes;
         if (game.lastPassFrame_ >= 0) {
             game.tally_.longestPass = std::max(game.tally_.longestPass, frame - game.lastPassFrame_);
         }
         game.lastPassFrame_ = frame;
         game.stuckReported_ = false;
         // Now and then the player's ped is gone for a frame, or replaced, as after a death.
         if (game.chance(0.005)) game.player_ = game.nextHandle();
         game.playerGiven_ = game.chance(0.01) ? game.anyEntity() : game.player_;
         game.returns32(call, static_cast<std::uint32_t>(game.playerGiven_));
     }},
    {native("MISC::GET_HASH_KEY"),
     [](ChaosGame& game, NativeCall& call) {
         const char* name = game.text(call, 0);
         game.lastAskedName_ = name ? name : "";
         if (!name) {
             game.lastHashGiven_ = 0;
             game.returns32(call, 0);
             return;
         }
         const Hash hash = gameHash(name);
         game.lastAskedHash_ = hash;
         if (game.askedHashes_.size() < 512 &&
             std::find(game.askedHashes_.begin(), game.askedHashes_.end(), hash) ==
                 game.askedHashes_.end()) {
             game.askedHashes_.push_back(hash);
         }
         if (game.calm()) {
             game.lastHashGiven_ = hash;
         } else {
             game.lastHashGiven_ = game.chance(0.5) ? 0u : game.draw();
         }
         game.returns32(call, game.lastHashGiven_);
     }},
    // (model, Vector3* minimum, Vector3* maximum)
    {native("MISC::GET_MODEL_DIMENSIONS"),
     [](ChaosGame& game, NativeCall& call) {
         const Hash model = call.u32(0);
         ++game.tally_.sizesAsked;
         if (game.sizes_.contains(model)) {
             game.fault("the size of model " + std::to_string(model) + " asked a second time");
         }
         const ModelSize drawn = game.anySize();
         ModelSize got;
         if (game.writesOut(call, 1)) {
             call.writeOutVector(1, drawn.minimum);
             got.minimum = drawn.minimum;
         }
         if (game.writesOut(call, 2)) {
             call.writeOutVector(2, drawn.maximum);
             got.maximum = drawn.maximum;
         }
         game.sizes_[model] = got;
     }},
    // The script makes game texts for its prompts' labels only.
    {native("MISC::VAR_STRING"),
     [](ChaosGame& game, NativeCall& call) {
         game.text(call, 1);
         const char* label = game.text(call, 2);
         game.promptInTheMaking_.label = label ? label : "";
         call.result[0] = game.draw64();
     }},
    // On a walk the player is where the walk has come to, and everything else is the prop.
    {native("ENTITY::GET_ENTITY_COORDS"),
     [](ChaosGame& game, NativeCall& call) {
         Vector3 coords;
         if (game.walk_ && game.calm()) {
             const bool player = call.i32(0) == game.playerGiven_;
             coords = player ? game.walk_->player : game.walk_->propAt;
         } else {
             coords = game.position();
         }
         game.coordsGiven_ = {call.i32(0), coords};
         game.returnsVector(call, coords);
     }},
    {native("ENTITY::GET_ENTITY_FORWARD_VECTOR"),
     [](ChaosGame& game, NativeCall& call) {
         Vector3 forward;
         if (game.walk_ && game.calm()) {
             const Vector3 f = game.walk_->propForward;
             const float way = game.walk_->step > 0.0f ? 1.0f : -1.0f;
             forward = call.i32(0) == game.playerGiven_ ? Vector3{f.y * way, -f.x * way, 0.0f} : f;
         } else {
             forward = game.entityForward();
         }
         // The script works out a prop's frame from its position, then its forward vector.
         const EntityHandle entity = call.i32(0);
         game.frameGiven_ = {entity,
                             game.coordsGiven_.entity == entity
                                 ? std::optional(game.coordsGiven_.value)
                                 : std::nullopt,
                             forward};
         game.returnsVector(call, forward);
     }},
    {native("ENTITY::GET_ENTITY_ROTATION"),
     [](ChaosGame& game, NativeCall& call) {
         game.returnsVector(call, game.calm() ? Vector3{0.0f, 0.0f, game.uniform(-180.0f, 180.0f)}
                                              : game.anyVector());
     }},
    {native("ENTITY::GET_ENTITY_SPEED"),
     [](ChaosGame& game, NativeCall& call) {
         constexpr float calmSpeeds[] = {0.0f, 0.0f, 0.0f, 0.5f, 1.99999988f, 2.0f, 3.0f};
         game.returnsFloat(call, game.calm() ? calmSpeeds[game.below(std::size(calmSpeeds))]
                                             : game.anyFloat());
     }},
    {native("ENTITY::GET_ENTITY_MODEL"),
     [](ChaosGame& game, NativeCall& call) {
         // A calm game gives the entity it was just asked about the same model again, so that a
         // prop is a seat or not for the whole of the script's scan of its list.
         const EntityHandle entity = call.i32(0);
         if (entity != game.modelOf_ || !game.calm()) {
             game.modelOf_ = entity;
             game.model_ = game.anyModel();
         }
         auto& given = game.modelsGiven_;
         const auto known = std::find_if(given.begin(), given.end(),
                                         [entity](const auto& each) { return each.first == entity; });
         if (known != given.end()) {
             known->second = game.model_;
         } else {
             if (given.size() == rememberedModels) given.erase(given.begin());
             given.emplace_back(entity, game.model_);
         }
         game.returns32(call, game.model_);
     }},
    {native("ENTITY::IS_ENTITY_AN_OBJECT"), ordinaryYes},
    {native("MISC::GET_DISTANCE_BETWEEN_COORDS"),
     [](ChaosGame& game, NativeCall& call) {
         game.returnsFloat(call, game.calm() ? game.uniform(0.0f, 2.5f) : game.anyFloat());
     }},
    {native("PLAYER::PLAYER_ID"),
     [](ChaosGame& game, NativeCall& call) {
         game.returns32(call, static_cast<std::uint32_t>(game.calm() ? 0 : game.anyInt()));
     }},
    {native("PLAYER::IS_PLAYER_FREE_AIMING"), ordinaryNo},
    {native("PED::IS_PED_ON_FOOT"), ordinaryYes},
    {native("PED::IS_PED_IN_MELEE_COMBAT"), ordinaryNo},
    {native("PED::IS_PED_IN_COVER"), ordinaryNo},
    {native("PED::GET_PED_CROUCH_MOVEMENT"), ordinaryNo},
    {native("PED::IS_PED_CLIMBING"), ordinaryNo},
    {native("PED::IS_PED_USING_ANY_SCENARIO"), ordinaryNo},
    {native("PED::IS_PED_USING_SCENARIO_HASH"), rarelyYes},
    // (ped, Hash* weapon, p2, attachPoint, p4)
    {native("WEAPON::GET_CURRENT_PED_WEAPON"),
     [](ChaosGame& game, NativeCall& call) {
         // No weapon at all, a hash one bit away from unarmed, and unarmed after all.
         constexpr Hash otherWeapons[] = {0, unarmed ^ 1u, unarmed};
         const Hash weapon = game.calm()         ? unarmed
                             : game.chance(0.5) ? game.draw()
                                                : otherWeapons[game.below(3)];
         game.writeOut32(call, 1, weapon);
         game.returnsBool(call, game.chance(0.8));
     }},
    // (x, y, z, radius, p4, p5, Ped* out, p7, p8, p9, pedType)
    {native("PED::GET_CLOSEST_PED"),
     [](ChaosGame& game, NativeCall& call) {
         EntityHandle ped = 0;
         if (!game.calm()) {
             ped = game.anyEntity();
         } else if (const std::optional<EntityHandle> seated = game.strangerNear(call)) {
             ped = *seated;
         } else if (game.chance(game.crowd_)) {
             ped = firstStranger - static_cast<EntityHandle>(game.below(strangerCount));
         } else {
             ped = game.chance(0.7) ? 0 : game.player_;
         }
         const bool written = game.writesOut(call, 6);
         if (written) call.writeOut(6, ped);
         game.strangerToldLast_ = written && ped <= firstStranger &&
                                  ped > firstStranger - static_cast<EntityHandle>(strangerCount);
         game.tally_.strangers += game.strangerToldLast_ ? 1 : 0;
         game.returnsBool(call, ped != 0);
     }},

    // A line probe for objects measures a seat's surface, and the script waits for it as for a
    // capsule; the lean's line probes for the map are read once.
    {native("SHAPETEST::START_EXPENSIVE_SYNCHRONOUS_SHAPE_TEST_LOS_PROBE"),
     [](ChaosGame& game, NativeCall& call) {
         if (call.i32(6) == 16) {
             startSurfaceProbe(game, call);
             return;
         }
         // The probes for the room a pose needs (23) and for a rail (17) are waited for too.
         if (call.i32(6) != 1) {
             startWaitedProbe(game, call);
             return;
         }
         game.returns32(call,
                        static_cast<std::uint32_t>(game.calm() ? game.nextHandle() : game.anyInt()));
     }},
    {native("SHAPETEST::START_SHAPE_TEST_CAPSULE"), startWaitedProbe},
    // (handle, BOOL* hit, Vector3* endCoords, Vector3* surfaceNormal, Entity* entityHit)
    {native("SHAPETEST::GET_SHAPE_TEST_RESULT"),
     [](ChaosGame& game, NativeCall& call) {
         const std::int32_t probe = call.i32(0);
         if (game.surfaceProbe_ && probe == game.surfaceProbe_->handle) {
             game.answerSurfaceProbe(call);
             return;
         }
         std::int32_t status = 0;
         if (probe == game.pendingProbe_ && game.pendingPollsLeft_ > 0) {
             --game.pendingPollsLeft_;
             ++game.tally_.pendingPolls;
             status = 1;
         } else {
             // 2 is ready and 0 a probe the game does not know; the script must tell only 1
             // apart. A line probe may still be pending: the script does not wait for those.
             constexpr std::int32_t capsuleStatuses[] = {2, 2, 2, 0, 3};
             constexpr std::int32_t lineStatuses[] = {2, 2, 1, 0};
             status = probe == game.pendingProbe_
                          ? capsuleStatuses[game.below(std::size(capsuleStatuses))]
                          : lineStatuses[game.below(std::size(lineStatuses))];
         }
         // The lowest byte says hit; a value with only higher bits set is a miss.
         const std::uint32_t hit = game.calm() ? (game.chance(0.6) ? 1u : 0u)
                                               : static_cast<std::uint32_t>(game.anyInt());
         game.writeOut32(call, 1, hit);
         game.writeOutVector(call, 2, game.position());
         game.writeOutVector(call, 3, game.direction());
         game.writeOut32(call, 4,
                         static_cast<std::uint32_t>(game.calm() ? game.newEntity()
                                                                : game.anyEntity()));
         game.returns32(call, static_cast<std::uint32_t>(status));
     }},

    {native("HUD::_UI_PROMPT_REGISTER_BEGIN"),
     [](ChaosGame& game, NativeCall& call) {
         const std::int32_t prompt = game.calm() ? game.nextHandle() : game.anyInt();
         std::erase(game.deletedPrompts_, prompt);
         std::erase(game.shownPrompts_, prompt);
         ++game.promptsHolding_[prompt];
         game.returns32(call, static_cast<std::uint32_t>(prompt));
     }},
    {native("HUD::_UI_PROMPT_REGISTER_END"),
     [](ChaosGame& game, NativeCall& call) {
         promptChanged(game, call);
         if (game.promptRequests_.size() < keptPromptRequests) {
             game.promptRequests_.push_back(game.promptInTheMaking_);
         }
     }},
    {native("HUD::_UI_PROMPT_SET_ATTRIBUTE"), promptChanged},
    // The script asks the game for the control's hash right before it registers the prompt.
    {native("HUD::_UI_PROMPT_SET_CONTROL_ACTION"),
     [](ChaosGame& game, NativeCall& call) {
         promptChanged(game, call);
         if (call.u32(1) != game.lastHashGiven_) {
             game.fault("a prompt for the control hash " + std::to_string(call.u32(1)) +
                        ", not the game's answer for the last name hashed, " +
                        std::to_string(game.lastHashGiven_));
         }
         game.promptInTheMaking_ = {game.lastAskedName_, {}};
     }},
    {native("HUD::_UI_PROMPT_SET_ENABLED"), promptChanged},
    {native("HUD::_UI_PROMPT_SET_GROUP"), promptChanged},
    {native("HUD::_UI_PROMPT_SET_HOLD_MODE"), promptChanged},
    {native("HUD::_UI_PROMPT_SET_TEXT"), promptChanged},
    {native("HUD::_UI_PROMPT_SET_VISIBLE"),
     [](ChaosGame& game, NativeCall& call) {
         promptChanged(game, call);
         const std::int32_t prompt = call.i32(0);
         std::erase(game.shownPrompts_, prompt);
         if (call.u32(1) != 0) {
             ++game.tally_.promptsShown;
             game.shownPrompts_.push_back(prompt);
         }
     }},
    {native("HUD::_UI_PROMPT_HAS_HOLD_MODE_COMPLETED"), promptCompleted},
    // A prompt is deleted only once the script has hidden it, so that the player never sees it
    // vanish from under their hold.
    {native("HUD::_UI_PROMPT_DELETE"),
     [](ChaosGame& game, NativeCall& call) {
         promptChanged(game, call);
         const std::int32_t prompt = call.i32(0);
         if (std::find(game.shownPrompts_.begin(), game.shownPrompts_.end(), prompt) !=
             game.shownPrompts_.end()) {
             game.fault("the prompt " + std::to_string(prompt) + " deleted while it shows");
         }
         ++game.tally_.promptsDeleted;
         // A handle a wild answer gave two of the script's prompts names the other one still.
         const auto holding = game.promptsHolding_.find(prompt);
         if (holding != game.promptsHolding_.end() && --holding->second > 0) return;
         if (holding != game.promptsHolding_.end()) game.promptsHolding_.erase(holding);
         if (game.deletedPrompts_.size() == rememberedPrompts) {
             game.deletedPrompts_.erase(game.deletedPrompts_.begin());
         }
         game.deletedPrompts_.push_back(prompt);
     }},

    // (entity, scenarioHash, x, y, z, heading, p6, p7, p8)
    {native("TASK::CREATE_SCENARIO_POINT_HASH_ATTACHED_TO_ENTITY"),
     [](ChaosGame& game, NativeCall& call) {
         // The script asks the game for the scenario's hash right before it attaches the point.
         if (call.u32(1) != game.lastHashGiven_) {
             game.fault("a scenario point with the hash " + std::to_string(call.u32(1)) +
                        ", not the game's answer for the last name hashed, " +
                        std::to_string(game.lastHashGiven_));
         }
         if (game.heldPoint_ != 0) {
             game.fault("a new scenario point asked for while the script holds point " +
                        std::to_string(game.heldPoint_));
         }
         // The script looks whether someone else is at the spot right before it attaches.
         if (game.strangerToldLast_) {
             game.fault("a scenario point asked for right after the game said a stranger is at "
                        "the spot asked about");
         }
         if (game.pointRequests_.size() < keptPointRequests) {
             game.pointRequests_.push_back({call.i32(0), game.lastModelOf(call.i32(0)),
                                            game.lastAskedName_, call.vec(2), call.f32(5)});
         }
         const std::int32_t point = game.calm()         ? game.nextHandle()
                                    : game.chance(0.5) ? 0
                                                       : game.anyInt();
         game.heldPoint_ = point;
         if (point != 0) {
             ++game.tally_.seatPoints;
             if (game.points_.size() == rememberedPoints) game.points_.erase(game.points_.begin());
             game.points_.push_back(point);
         }
         game.returns32(call, static_cast<std::uint32_t>(point));
     }},
    {native("TASK::DOES_SCENARIO_POINT_EXIST"),
     [](ChaosGame& game, NativeCall& call) {
         const auto known = std::find(game.points_.begin(), game.points_.end(), call.i32(0));
         bool exists = known != game.points_.end();
         // The game removes points by itself now and then: with their prop, or for its own
         // reasons.
         if (exists && game.chance(0.05)) {
             game.points_.erase(known);
             exists = false;
         }
         const bool answer = exists ? game.chance(0.95) : game.chance(0.1);
         // Told its point is gone, the script lets go of it.
         if (!answer && call.i32(0) == game.heldPoint_) game.heldPoint_ = 0;
         game.returnsBool(call, answer);
     }},
    {native("TASK::_DELETE_SCENARIO_POINT"),
     [](ChaosGame& game, NativeCall& call) {
         const auto known = std::find(game.points_.begin(), game.points_.end(), call.i32(0));
         if (known != game.points_.end()) game.points_.erase(known);
         if (call.i32(0) == game.heldPoint_) game.heldPoint_ = 0;
     }},
    {native("TASK::_GET_PED_USING_SCENARIO_POINT"),
     [](ChaosGame& game, NativeCall& call) {
         const EntityHandle user =
             game.calm() ? (game.chance(0.6) ? game.player_ : 0) : game.anyEntity();
         game.returns32(call, static_cast<std::uint32_t>(user));
     }},
    {native("TASK::OPEN_SEQUENCE_TASK"),
     [](ChaosGame& game, NativeCall& call) {
         game.writeOut32(call, 0,
                         static_cast<std::uint32_t>(game.calm() ? game.nextHandle() % 64
                                                                : game.anyInt()));
     }},
    {native("TASK::CLOSE_SEQUENCE_TASK"), nothing},
    // Gives the sequence back to the pool and zeroes the caller's variable.
    {native("TASK::CLEAR_SEQUENCE_TASK"),
     [](ChaosGame& game, NativeCall& call) {
         const void* sequence = call.out(0);
         if (!sequence) return;
         // The game reads the id through the variable before it zeroes it.
         std::int32_t id = 0;
         std::memcpy(&id, sequence, sizeof id);
         game.writeOut32(call, 0, 0);
     }},
    {native("TASK::TASK_PERFORM_SEQUENCE"),
     [](ChaosGame& game, NativeCall&) { ++game.tally_.sequencesStarted; }},
    {native("TASK::TASK_FOLLOW_NAV_MESH_TO_COORD"), nothing},
    {native("TASK::TASK_TURN_PED_TO_FACE_COORD"), nothing},
    {native("TASK::TASK_START_SCENARIO_IN_PLACE_HASH"), nothing},
    {native("TASK::CLEAR_PED_TASKS"), [](ChaosGame& game, NativeCall&) { ++game.tally_.tasksCleared; }},

    // (scenarioHash, x, y, z, heading, p5, p6, p7): a point at a spot, as the poses make one.
    {native("TASK::CREATE_SCENARIO_POINT_HASH"),
     [](ChaosGame& game, NativeCall& call) {
         // Now and then the game hands out a handle it gave before: one the script may still hold.
         std::int32_t point = 0;
         if (game.calm()) {
             point = game.nextHandle();
         } else if (game.chance(0.5)) {
             point = 0;
         } else if (!game.points_.empty() && game.chance(0.5)) {
             point = game.points_[game.below(game.points_.size())];
         } else {
             point = game.anyInt();
         }
         if (point != 0) {
             if (game.points_.size() == rememberedPoints) game.points_.erase(game.points_.begin());
             game.points_.push_back(point);
         }
         game.returns32(call, static_cast<std::uint32_t>(point));
     }},
    {native("TASK::_SET_SCENARIO_POINT_FLAG"), nothing},
    // (ped, point, conditionalAnim, ...): the game reads the animation's name.
    {native("TASK::TASK_USE_SCENARIO_POINT"),
     [](ChaosGame& game, NativeCall& call) { game.text(call, 2); }},
    {native("PED::SET_PED_SHOULD_PLAY_DIRECTED_NORMAL_SCENARIO_EXIT"), ordinaryYes},
    {native("PED::SET_PED_SHOULD_PLAY_NORMAL_SCENARIO_EXIT"), nothing},
    // (x, y, z, radius, p4, ped, p6): now and then a value that is neither 0 nor 1.
    {native("TASK::DOES_SCENARIO_EXIST_IN_AREA"),
     [](ChaosGame& game, NativeCall& call) {
         if (game.calm()) {
             game.returnsBool(call, game.chance(0.1));
         } else {
             game.returns32(call, static_cast<std::uint32_t>(game.anyInt()));
         }
     }},
    // (x, y, z, float* groundZ, Vector3* normal): the map's ground about the player, a metre below
    // where a calm game places them, level or sloping, now and then a step up; or none, a NaN or
    // far height, a normal unwritten, not unit length or facing down.
    {native("MISC::GET_GROUND_Z_AND_NORMAL_FOR_3D_COORD"),
     [](ChaosGame& game, NativeCall& call) {
         const Vector3 from = call.vec(0);
         float z = game.chance(0.1) ? mapGround + groundStep : mapGround;
         if (game.ledgeDrop_ > 0.0f && game.pastLedge(from)) z -= game.ledgeDrop_;
         Vector3 normal = game.chance(0.7) ? Vector3{0.0f, 0.0f, 1.0f} : game.slopeNormal();
         bool found = true;
         if (!game.calm()) {
             switch (game.below(6)) {
                 case 0:
                     found = false;
                     break;
                 case 1:
                     z = game.anyFloat();
                     break;
                 case 2:
                     normal = game.anyVector();
                     break;
                 case 3:
                     normal = {normal.x * 2.0f, normal.y * 2.0f, normal.z * 2.0f};
                     break;
                 case 4:
                     normal.z = -normal.z;
                     break;
                 default:
                     z = from.z + game.uniform(0.0f, 2.0f);  // above the point asked from
                     break;
             }
         }
         game.writeOut32(call, 3, std::bit_cast<std::uint32_t>(z));
         game.writeOutVector(call, 4, normal);
         game.returnsBool(call, found);
     }},
    // Indoors now and then, in a calm game too: a shop, a saloon, a house.
    {native("INTERIOR::IS_COLLISION_MARKED_OUTSIDE"),
     [](ChaosGame& game, NativeCall& call) {
         game.returnsBool(call, game.calm() ? game.chance(0.8) : game.chance(0.5));
     }},
    {native("ENTITY::IS_ENTITY_IN_WATER"), ordinaryNo},
    // (x, y, z, flags, float* waterHeight) -> 0 nothing, 1 water, 2 blocked, or any other value.
    {native("WATER::TEST_VERTICAL_PROBE_AGAINST_ALL_WATER"),
     [](ChaosGame& game, NativeCall& call) {
         constexpr std::int32_t calmTests[] = {0, 0, 0, 0, 1, 2};
         const std::int32_t test =
             game.calm() ? calmTests[game.below(std::size(calmTests))] : game.anyInt();
         const float depth = game.uniform(0.0f, 2.0f);
         game.writeOut32(call, 4, std::bit_cast<std::uint32_t>(call.f32(2) - depth));
         game.returns32(call, static_cast<std::uint32_t>(test));
     }},
    // (rotationOrder): the camera turned anywhere about the player, or a rotation of NaNs.
    {native("CAM::GET_GAMEPLAY_CAM_ROT"),
     [](ChaosGame& game, NativeCall& call) {
         Vector3 rotation;
         if (game.calm()) {
             const float pitch = game.uniform(-30.0f, 10.0f);
             rotation = {pitch, 0.0f, game.uniform(-180.0f, 180.0f)};
         } else {
             rotation = game.chance(0.3) ? Vector3{notANumber, notANumber, notANumber}
                                         : game.anyVector();
         }
         game.returnsVector(call, rotation);
     }},
    // The game's clock runs on with the frames; a wild answer is any value.
    {native("MISC::GET_GAME_TIMER"),
     [](ChaosGame& game, NativeCall& call) {
         const auto clock = static_cast<std::uint32_t>(game.sim_.frame() * game.sim_.frameMs());
         game.returns32(call,
                        game.calm() ? clock : static_cast<std::uint32_t>(game.anyInt()));
     }},

    {native("PAD::IS_CONTROL_PRESSED"), rarelyYes},
    {native("BUILTIN::TIMERA"), timer},
    {native("BUILTIN::TIMERB"), timer},
    {native("BUILTIN::SETTIMERA"), nothing},
    {native("BUILTIN::SETTIMERB"), nothing},
    {native("ATTRIBUTE::_GET_ATTRIBUTE_CORE_VALUE"),
     [](ChaosGame& game, NativeCall& call) {
         game.returns32(call,
                        game.calm() ? game.below(101) : static_cast<std::uint32_t>(game.anyInt()));
     }},
    {native("ATTRIBUTE::_SET_ATTRIBUTE_CORE_VALUE"),
     [](ChaosGame& game, NativeCall&) { ++game.tally_.coreWrites; }},
};

ChaosGame::ChaosGame(Sim& sim, std::uint32_t seed) : sim_(sim), seed_(seed), rng_(seed) {
    player_ = 1 + static_cast<EntityHandle>(below(1000000));
    for (const Answer& row : answers_) {
        sim_.answer(row.hash, [this, answer = row.answer](NativeCall& call) {
            noteCall(call);
            answer(*this, call);
            watchSpotPoses(call);
        });
    }
}

ChaosGame::~ChaosGame() {
    installGameNatives(sim_);
}

bool ChaosGame::answers(std::uint64_t hash) {
    return std::any_of(std::begin(answers_), std::end(answers_),
                       [hash](const Answer& row) { return row.hash == hash; });
}

}  // namespace sim
