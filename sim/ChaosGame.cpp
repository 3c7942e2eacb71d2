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
#include "sim/GameNativeHashes.h"

namespace sim {
namespace {

constexpr float kHuge = std::numeric_limits<float>::max();
constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kTiny = std::numeric_limits<float>::denorm_min();
constexpr std::int32_t kLowest = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kHighest = std::numeric_limits<std::int32_t>::max();

// Values at the edges of what the plug-in compares against: the seat's 2 m and the wall's 1 m
// reach, exactly and one step below and above, and the floats that break arithmetic.
constexpr float kEdgeFloats[] = {0.0f,      -0.0f,       0.5f,    0.99999994f, 1.0f,  1.99999988f,
                                 2.0f,      2.00000024f, 1.0e30f, -1.0e30f,    kHuge, -kHuge,
                                 kInfinity, -kInfinity,  kNaN,    kTiny};

// The ends of the 32-bit range, and the settle time and restoration interval, with neighbours.
constexpr std::int32_t kEdgeInts[] = {
    kLowest, kLowest + 1, -1, 0, 1, 100, 499, 500, 501, 7999, 8000, 8001, kHighest - 1, kHighest};

// How calm the game is for a spell: the chance that an answer is the ordinary one.
constexpr double kCalmness[] = {0.3, 0.6, 0.85, 0.95, 0.99};

constexpr Vector3 kSomewhere{100.0f, 100.0f, 1.0f};
constexpr std::size_t kRememberedEntities = 16;
constexpr std::size_t kRememberedPoints = 64;
constexpr std::size_t kMaxFaults = 50;

}  // namespace

ChaosGame::ChaosGame(Sim& sim, std::uint32_t seed)
    : sim_(sim), seed_(seed), rng_(seed), callsBefore_(sim.nativeCallCount()) {
    player_ = 1 + static_cast<EntityHandle>(below(1000000));
    install();
}

ChaosGame::~ChaosGame() {
    installGameNatives(sim_);
}

void ChaosGame::answer(std::uint64_t hash, void (ChaosGame::*respond)(NativeCall&)) {
    sim_.answer(hash, [this, respond](NativeCall& call) {
        noteCall(call);
        (this->*respond)(call);
    });
}

void ChaosGame::install() {
    using namespace natives;
    answer(PLAYER_PED_ID, &ChaosGame::playerPed);
    answer(GET_HASH_KEY, &ChaosGame::hashOfName);
    answer(VAR_STRING, &ChaosGame::literalString);
    answer(GET_ENTITY_COORDS, &ChaosGame::entityPosition);
    answer(GET_ENTITY_FORWARD_VECTOR, &ChaosGame::entityDirection);
    answer(GET_ENTITY_ROTATION, &ChaosGame::entityRotation);
    answer(GET_ENTITY_SPEED, &ChaosGame::entitySpeed);
    answer(GET_ENTITY_MODEL, &ChaosGame::entityModel);
    answer(IS_ENTITY_AN_OBJECT, &ChaosGame::ordinaryYes);
    answer(GET_DISTANCE_BETWEEN_COORDS, &ChaosGame::distanceBetween);
    answer(PLAYER_ID, &ChaosGame::playerIndex);
    answer(IS_PLAYER_FREE_AIMING, &ChaosGame::ordinaryNo);
    answer(IS_PED_ON_FOOT, &ChaosGame::ordinaryYes);
    answer(IS_PED_IN_MELEE_COMBAT, &ChaosGame::ordinaryNo);
    answer(IS_PED_IN_COVER, &ChaosGame::ordinaryNo);
    answer(GET_PED_CROUCH_MOVEMENT, &ChaosGame::ordinaryNo);
    answer(IS_PED_CLIMBING, &ChaosGame::ordinaryNo);
    answer(IS_PED_USING_ANY_SCENARIO, &ChaosGame::ordinaryNo);
    answer(IS_PED_USING_SCENARIO_HASH, &ChaosGame::rarelyYes);
    answer(GET_CURRENT_PED_WEAPON, &ChaosGame::currentWeapon);
    answer(GET_CLOSEST_PED, &ChaosGame::closestPed);

    answer(START_EXPENSIVE_SYNCHRONOUS_SHAPE_TEST_LOS_PROBE, &ChaosGame::startProbe);
    answer(START_SHAPE_TEST_CAPSULE, &ChaosGame::startCapsule);
    answer(GET_SHAPE_TEST_RESULT, &ChaosGame::probeResult);

    answer(UI_PROMPT_REGISTER_BEGIN, &ChaosGame::newPrompt);
    for (const std::uint64_t hash :
         {UI_PROMPT_REGISTER_END, UI_PROMPT_SET_ATTRIBUTE, UI_PROMPT_SET_CONTROL_ACTION,
          UI_PROMPT_SET_ENABLED, UI_PROMPT_SET_GROUP, UI_PROMPT_SET_HOLD_MODE,
          UI_PROMPT_SET_STANDARD_MODE, UI_PROMPT_SET_TEXT}) {
        answer(hash, &ChaosGame::nothing);
    }
    answer(UI_PROMPT_SET_VISIBLE, &ChaosGame::promptVisible);
    answer(UI_PROMPT_HAS_HOLD_MODE_COMPLETED, &ChaosGame::promptCompleted);
    answer(UI_PROMPT_HAS_STANDARD_MODE_COMPLETED, &ChaosGame::promptCompleted);

    answer(CREATE_SCENARIO_POINT_HASH_ATTACHED_TO_ENTITY, &ChaosGame::createPoint);
    answer(DOES_SCENARIO_POINT_EXIST, &ChaosGame::pointExists);
    answer(DELETE_SCENARIO_POINT, &ChaosGame::deletePoint);
    answer(GET_PED_USING_SCENARIO_POINT, &ChaosGame::pointUser);
    answer(OPEN_SEQUENCE_TASK, &ChaosGame::openSequence);
    answer(CLEAR_SEQUENCE_TASK, &ChaosGame::clearSequence);
    answer(TASK_PERFORM_SEQUENCE, &ChaosGame::performSequence);
    for (const std::uint64_t hash :
         {CLOSE_SEQUENCE_TASK, TASK_FOLLOW_NAV_MESH_TO_COORD, TASK_TURN_PED_TO_FACE_COORD,
          TASK_START_SCENARIO_IN_PLACE_HASH, SETTIMERA, SETTIMERB}) {
        answer(hash, &ChaosGame::nothing);
    }
    answer(CLEAR_PED_TASKS, &ChaosGame::clearTasks);
    answer(IS_CONTROL_PRESSED, &ChaosGame::rarelyYes);
    answer(TIMERA, &ChaosGame::timer);
    answer(TIMERB, &ChaosGame::timer);
    answer(GET_ATTRIBUTE_CORE_VALUE, &ChaosGame::coreValue);
    answer(SET_ATTRIBUTE_CORE_VALUE, &ChaosGame::setCoreValue);
}

void ChaosGame::noteCall(NativeCall& call) {
    const std::int64_t frame = sim_.frame();
    ++tally_.calls;
    if (frame != callFrame_) {
        callFrame_ = frame;
        callsInFrame_ = 0;
    }
    tally_.mostCallsInFrame = std::max(tally_.mostCallsInFrame, ++callsInFrame_);
    if (callsInFrame_ > kMaxCallsPerFrame) {
        // The script will never yield again: say how to replay this before giving up.
        std::fprintf(stderr,
                     "chaos seed %u: more than %llu native calls on frame %lld without a yield\n",
                     seed_, static_cast<unsigned long long>(kMaxCallsPerFrame),
                     static_cast<long long>(frame));
        std::fflush(stderr);
        std::abort();
    }
    if (frame >= calmUntilFrame_) {
        calm_ = kCalmness[below(std::size(kCalmness))];
        calmUntilFrame_ = frame + 50 + below(500);
    }
    for (const std::uint64_t part : {call.hash, static_cast<std::uint64_t>(frame)}) {
        digest_ = (digest_ ^ part) * 0x100000001B3;  // FNV-1a prime
    }
    // Whatever a native does not set is garbage, as in the game: the plug-in must read the low
    // half of a 32-bit result only.
    for (std::uint64_t& slot : call.result)
        slot = draw64();
}

void ChaosGame::fault(std::string what) {
    if (faults_.size() < kMaxFaults) {
        faults_.push_back("frame " + std::to_string(sim_.frame()) + ": " + std::move(what));
    }
}

void ChaosGame::endFrame() {
    const std::int64_t sincePass = sim_.frame() - lastPassFrame_;
    if (lastPassFrame_ >= 0 && sincePass > kMaxFramesPerPass && !stuckReported_) {
        stuckReported_ = true;
        fault("the script loop has not come round for " + std::to_string(sincePass) + " frames");
    }
    if (sim_.nativeCallCount() - callsBefore_ != tally_.calls && !unansweredReported_) {
        unansweredReported_ = true;
        fault("the plug-in called a native that the chaos game does not answer");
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
            return kEdgeFloats[below(std::size(kEdgeFloats))];
    }
}

std::int32_t ChaosGame::anyInt() {
    return chance(0.5) ? kEdgeInts[below(std::size(kEdgeInts))] : static_cast<std::int32_t>(draw());
}

Vector3 ChaosGame::anyVector() {
    const float x = anyFloat();
    const float y = anyFloat();
    return {x, y, anyFloat()};
}

Vector3 ChaosGame::position() {
    if (!calm()) return anyVector();
    const float x = kSomewhere.x + uniform(-2.0f, 2.0f);
    const float y = kSomewhere.y + uniform(-2.0f, 2.0f);
    return {x, y, kSomewhere.z + uniform(-0.5f, 0.5f)};
}

Vector3 ChaosGame::direction() {
    if (!calm()) return anyVector();
    const float yaw = uniform(-3.14159265f, 3.14159265f);
    return {-std::sin(yaw), std::cos(yaw), 0.0f};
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
            return kEdgeInts[below(std::size(kEdgeInts))];
        default:
            // A handle the game gave out before, which may name nothing any more.
            return recentEntities_.empty() ? 0 : recentEntities_[below(recentEntities_.size())];
    }
}

EntityHandle ChaosGame::newEntity() {
    const EntityHandle entity = chance(0.5) && !recentEntities_.empty()
                                    ? recentEntities_[below(recentEntities_.size())]
                                    : nextHandle();
    if (recentEntities_.size() < kRememberedEntities) {
        recentEntities_.push_back(entity);
    } else {
        recentEntities_[below(kRememberedEntities)] = entity;
    }
    return entity;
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

void* ChaosGame::outParameter(const NativeCall& call, std::size_t index) {
    void* where = call.pointer<void>(index);
    if (!where) {
        fault(std::string(call.name) + ": argument " + std::to_string(index) +
              " is a null out-parameter");
        return nullptr;
    }
    if (!chance(calm() ? 0.95 : 0.5)) {
        ++tally_.outLeftAlone;
        return nullptr;
    }
    ++tally_.outWritten;
    return where;
}

void ChaosGame::writeOut32(const NativeCall& call, std::size_t index, std::uint32_t value) {
    if (void* where = outParameter(call, index)) std::memcpy(where, &value, sizeof value);
}

void ChaosGame::writeOutVector(const NativeCall& call, std::size_t index, Vector3 value) {
    auto* where = static_cast<unsigned char*>(outParameter(call, index));
    if (!where) return;
    // Three 8-byte slots, each float in the low four bytes; the high halves are left alone.
    std::memcpy(where, &value.x, 4);
    std::memcpy(where + 8, &value.y, 4);
    std::memcpy(where + 16, &value.z, 4);
}

const char* ChaosGame::text(const NativeCall& call, std::size_t index) {
    const char* text = call.pointer<const char>(index);
    if (!text) {
        fault(std::string(call.name) + ": argument " + std::to_string(index) + " is a null text");
        return nullptr;
    }
    // Read to its end, as the game does: a text that is no longer there shows up here.
    static_cast<void>(std::strlen(text));
    return text;
}

void ChaosGame::playerPed(NativeCall& call) {
    const std::int64_t frame = sim_.frame();
    ++tally_.passes;
    if (lastPassFrame_ >= 0) {
        tally_.longestPass = std::max(tally_.longestPass, frame - lastPassFrame_);
    }
    lastPassFrame_ = frame;
    stuckReported_ = false;
    // Now and then the player's ped is gone for a frame, or replaced, as after a death.
    if (chance(0.005)) player_ = nextHandle();
    returns32(call, static_cast<std::uint32_t>(chance(0.01) ? anyEntity() : player_));
}

void ChaosGame::hashOfName(NativeCall& call) {
    const char* name = text(call, 0);
    if (!name) {
        returns32(call, 0);
        return;
    }
    const Hash hash = gameHash(name);
    lastAskedHash_ = hash;
    if (askedHashes_.size() < 512 &&
        std::find(askedHashes_.begin(), askedHashes_.end(), hash) == askedHashes_.end()) {
        askedHashes_.push_back(hash);
    }
    if (calm()) {
        returns32(call, hash);
    } else {
        returns32(call, chance(0.5) ? 0u : draw());
    }
}

void ChaosGame::literalString(NativeCall& call) {
    text(call, 1);
    text(call, 2);
    call.result[0] = draw64();
}

void ChaosGame::entityPosition(NativeCall& call) {
    returnsVector(call, position());
}

void ChaosGame::entityDirection(NativeCall& call) {
    returnsVector(call, direction());
}

void ChaosGame::entityRotation(NativeCall& call) {
    returnsVector(call, calm() ? Vector3{0.0f, 0.0f, uniform(-180.0f, 180.0f)} : anyVector());
}

void ChaosGame::entitySpeed(NativeCall& call) {
    constexpr float kCalmSpeeds[] = {0.0f, 0.0f, 0.0f, 0.5f, 1.99999988f, 2.0f, 3.0f};
    returnsFloat(call, calm() ? kCalmSpeeds[below(std::size(kCalmSpeeds))] : anyFloat());
}

void ChaosGame::entityModel(NativeCall& call) {
    const std::uint32_t roll = below(100);
    if (roll < 2) {
        returns32(call, lastAskedHash_);  // the name just asked about: a listed seat
    } else if (roll < 40 && !askedHashes_.empty()) {
        returns32(call, askedHashes_[below(askedHashes_.size())]);
    } else {
        returns32(call, roll < 50 ? 0u : draw());
    }
}

void ChaosGame::distanceBetween(NativeCall& call) {
    returnsFloat(call, calm() ? uniform(0.0f, 2.5f) : anyFloat());
}

void ChaosGame::playerIndex(NativeCall& call) {
    returns32(call, static_cast<std::uint32_t>(calm() ? 0 : anyInt()));
}

void ChaosGame::currentWeapon(NativeCall& call) {
    // No weapon at all, a hash one bit away from unarmed, and unarmed after all.
    constexpr Hash kOtherWeapons[] = {0, kUnarmed ^ 1u, kUnarmed};
    const Hash weapon = calm() ? kUnarmed : chance(0.5) ? draw() : kOtherWeapons[below(3)];
    writeOut32(call, 1, weapon);
    returnsBool(call, chance(0.8));
}

void ChaosGame::closestPed(NativeCall& call) {
    const EntityHandle ped = calm() ? (chance(0.7) ? 0 : player_) : anyEntity();
    writeOut32(call, 6, static_cast<std::uint32_t>(ped));
    returnsBool(call, ped != 0);
}

void ChaosGame::startProbe(NativeCall& call) {
    returns32(call, static_cast<std::uint32_t>(calm() ? nextHandle() : anyInt()));
}

void ChaosGame::startCapsule(NativeCall& call) {
    pendingProbe_ = calm() ? nextHandle() : anyInt();
    pendingPollsLeft_ = chance(0.4) ? 1 + static_cast<int>(below(kMaxPendingPolls)) : 0;
    returns32(call, static_cast<std::uint32_t>(pendingProbe_));
}

// (handle, BOOL* hit, Vector3* endCoords, Vector3* surfaceNormal, Entity* entityHit)
void ChaosGame::probeResult(NativeCall& call) {
    const std::int32_t probe = call.i32(0);
    std::int32_t status = 0;
    if (probe == pendingProbe_ && pendingPollsLeft_ > 0) {
        --pendingPollsLeft_;
        ++tally_.pendingPolls;
        status = 1;
    } else {
        // 2 is ready and 0 a probe the game does not know; the script must tell only 1 apart.
        // A line probe may still be pending: the script does not wait for those.
        constexpr std::int32_t kCapsuleStatuses[] = {2, 2, 2, 0, 3};
        constexpr std::int32_t kLineStatuses[] = {2, 2, 1, 0};
        status = probe == pendingProbe_ ? kCapsuleStatuses[below(std::size(kCapsuleStatuses))]
                                        : kLineStatuses[below(std::size(kLineStatuses))];
    }
    // The lowest byte says hit; a value with only higher bits set is a miss.
    const std::uint32_t hit =
        calm() ? (chance(0.6) ? 1u : 0u) : static_cast<std::uint32_t>(anyInt());
    writeOut32(call, 1, hit);
    writeOutVector(call, 2, position());
    writeOutVector(call, 3, direction());
    writeOut32(call, 4, static_cast<std::uint32_t>(calm() ? newEntity() : anyEntity()));
    returns32(call, static_cast<std::uint32_t>(status));
}

void ChaosGame::newPrompt(NativeCall& call) {
    returns32(call, static_cast<std::uint32_t>(calm() ? nextHandle() : anyInt()));
}

void ChaosGame::promptVisible(NativeCall& call) {
    if (call.u32(1) != 0) ++tally_.promptsShown;
}

void ChaosGame::promptCompleted(NativeCall& call) {
    returnsBool(call, chance(0.3));
}

void ChaosGame::nothing(NativeCall&) {}

void ChaosGame::createPoint(NativeCall& call) {
    const std::int32_t point = calm() ? nextHandle() : chance(0.5) ? 0 : anyInt();
    if (point != 0) {
        ++tally_.seatPoints;
        if (points_.size() == kRememberedPoints) points_.erase(points_.begin());
        points_.push_back(point);
    }
    returns32(call, static_cast<std::uint32_t>(point));
}

void ChaosGame::pointExists(NativeCall& call) {
    const auto known = std::find(points_.begin(), points_.end(), call.i32(0));
    bool exists = known != points_.end();
    // The game removes points by itself now and then: with their prop, or for its own reasons.
    if (exists && chance(0.05)) {
        points_.erase(known);
        exists = false;
    }
    returnsBool(call, exists ? chance(0.95) : chance(0.1));
}

void ChaosGame::deletePoint(NativeCall& call) {
    const auto known = std::find(points_.begin(), points_.end(), call.i32(0));
    if (known != points_.end()) points_.erase(known);
}

void ChaosGame::pointUser(NativeCall& call) {
    const EntityHandle user = calm() ? (chance(0.6) ? player_ : 0) : anyEntity();
    returns32(call, static_cast<std::uint32_t>(user));
}

void ChaosGame::openSequence(NativeCall& call) {
    writeOut32(call, 0, static_cast<std::uint32_t>(calm() ? nextHandle() % 64 : anyInt()));
}

// Gives the sequence back to the pool and zeroes the caller's variable.
void ChaosGame::clearSequence(NativeCall& call) {
    const auto* sequence = call.pointer<const std::int32_t>(0);
    if (!sequence) {
        fault(std::string(call.name) + ": argument 0 is a null variable");
        return;
    }
    // The game reads the id through the variable before it zeroes it.
    std::int32_t id = 0;
    std::memcpy(&id, sequence, sizeof id);
    writeOut32(call, 0, 0);
}

void ChaosGame::performSequence(NativeCall&) {
    ++tally_.sequencesStarted;
}

void ChaosGame::clearTasks(NativeCall&) {
    ++tally_.tasksCleared;
}

void ChaosGame::timer(NativeCall& call) {
    returns32(call, calm() ? below(20000) : static_cast<std::uint32_t>(anyInt()));
}

void ChaosGame::coreValue(NativeCall& call) {
    returns32(call, calm() ? below(101) : static_cast<std::uint32_t>(anyInt()));
}

void ChaosGame::setCoreValue(NativeCall&) {
    ++tally_.coreWrites;
}

void ChaosGame::ordinaryYes(NativeCall& call) {
    returnsBool(call, calm() || chance(0.5));
}

void ChaosGame::ordinaryNo(NativeCall& call) {
    returnsBool(call, !calm() && chance(0.5));
}

void ChaosGame::rarelyYes(NativeCall& call) {
    returnsBool(call, chance(0.1));
}

}  // namespace sim
