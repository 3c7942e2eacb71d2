#pragma once

// The game's natives that the stand-in knows: one row each, with the game's own name and, for each
// 64-bit argument slot the game reads (a Vector3 argument takes three), either `chosen`, a value
// the caller chooses, or the one value that every call of the game's record pushes there: the
// flags, modes, filters and unused values. Positions, distances, times, handles, names and texts
// are chosen, even where every call today passes the same one. The rows are written from the
// game's native database and the record of its calls, and kept here apart from the plug-in's
// declarations: a wrong hash there shows up as a native the game does not know, a wrong fixed
// value as an argument the game does not take. A new native is a row here and an answer in the
// world (installGameNatives) and in the chaos game, each naming the native by
// native("NAMESPACE::NAME").

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "sim/NativeCall.h"

namespace sim {

// What the game's call takes in one argument slot.
struct ArgumentSlot {
    enum class Kind : std::uint8_t {
        Chosen,  // whatever the caller pushes
        // One of `values`, as pushed: the slot's 64 bits. One value where every call of the game's
        // pushes the same; a few where its calls pass one of several.
        Value,
        Text,  // a pointer to `text`
    };
    static constexpr std::size_t maxValues = 4;
    Kind kind = Kind::Chosen;
    std::array<std::uint64_t, maxValues> values{};
    std::size_t valueCount = 0;
    std::string_view text;

    constexpr bool takes(std::uint64_t pushed) const {
        return std::find(values.begin(), values.begin() + valueCount, pushed) !=
               values.begin() + valueCount;
    }
};

inline constexpr ArgumentSlot chosen{};
// A 32-bit integer, hash or boolean (0 or 1): the low half of the slot, the high half zero.
consteval ArgumentSlot fixed(std::int32_t value) {
    return {ArgumentSlot::Kind::Value, {static_cast<std::uint32_t>(value)}, 1, {}};
}
// A float: its bit pattern in the low half, so 0.0f and -0.0f are two values.
consteval ArgumentSlot fixed(float value) {
    return {ArgumentSlot::Kind::Value, {std::bit_cast<std::uint32_t>(value)}, 1, {}};
}
// One of a few 32-bit integers, each as fixed(value).
consteval ArgumentSlot fixedOneOf(std::initializer_list<std::int32_t> values) {
    if (values.size() < 2 || values.size() > ArgumentSlot::maxValues) {
        throw "fixedOneOf takes two to four values";
    }
    ArgumentSlot slot{ArgumentSlot::Kind::Value, {}, values.size(), {}};
    std::size_t i = 0;
    for (const std::int32_t value : values)
        slot.values[i++] = static_cast<std::uint32_t>(value);
    return slot;
}
consteval ArgumentSlot fixedText(std::string_view text) {
    return {ArgumentSlot::Kind::Text, {}, 0, text};
}

struct GameNative {
    std::uint64_t hash = 0;
    std::string_view name;  // "ENTITY::GET_ENTITY_COORDS"
    std::size_t slots = 0;
    std::array<ArgumentSlot, maxNativeArgs> arguments{};

    consteval GameNative(std::uint64_t nativeHash, std::string_view gameName,
                         std::initializer_list<ArgumentSlot> argumentSlots)
        : hash(nativeHash), name(gameName), slots(argumentSlots.size()) {
        if (argumentSlots.size() > arguments.size()) throw "more slots than a native call holds";
        std::copy(argumentSlots.begin(), argumentSlots.end(), arguments.begin());
    }
};

// Where a row has fixed values, the comment above it gives the game's parameters.
inline constexpr GameNative gameNatives[] = {
    {0x36731AC041289BB1, "ATTRIBUTE::_GET_ATTRIBUTE_CORE_VALUE", {chosen, chosen}},
    {0xC6258F41D86676E0, "ATTRIBUTE::_SET_ATTRIBUTE_CORE_VALUE", {chosen, chosen, chosen}},
    {0xC1B1E9A034A63A62, "BUILTIN::SETTIMERA", {chosen}},
    {0x5AE11BC36633DE4E, "BUILTIN::SETTIMERB", {chosen}},
    {0x83666F9FB8FEBD4B, "BUILTIN::TIMERA", {}},
    {0xC9D9444186B5A374, "BUILTIN::TIMERB", {}},
    // (int rotationOrder)
    {0x0252D2B5582957A6, "CAM::GET_GAMEPLAY_CAM_ROT", {fixed(2)}},
    // (Entity entity, BOOL alive, BOOL realCoords)
    {0xA86D5F069399F44D, "ENTITY::GET_ENTITY_COORDS", {chosen, fixed(1), fixed(0)}},
    {0x2412D9C05BB09B97, "ENTITY::GET_ENTITY_FORWARD_VECTOR", {chosen}},
    {0xDA76A9F39210D365, "ENTITY::GET_ENTITY_MODEL", {chosen}},
    // (Entity entity, int rotationOrder)
    {0xE09CAF86C32CB48F, "ENTITY::GET_ENTITY_ROTATION", {chosen, fixed(2)}},
    {0xFB6BA510A533DF81, "ENTITY::GET_ENTITY_SPEED", {chosen}},
    {0x0A27A546A375FDEF, "ENTITY::IS_ENTITY_AN_OBJECT", {chosen}},
    {0xDDE5C125AC446723, "ENTITY::IS_ENTITY_IN_WATER", {chosen}},
    {0x00EDE88D4D13CF59, "HUD::_UI_PROMPT_DELETE", {chosen}},
    {0xE0F65F0640EF0617, "HUD::_UI_PROMPT_HAS_HOLD_MODE_COMPLETED", {chosen}},
    {0x04F97DE45A519419, "HUD::_UI_PROMPT_REGISTER_BEGIN", {}},
    {0xF7AA2696A22AD8B9, "HUD::_UI_PROMPT_REGISTER_END", {chosen}},
    // (Prompt prompt, int attribute, BOOL enabled)
    {0x560E76D5E2E1803F, "HUD::_UI_PROMPT_SET_ATTRIBUTE", {chosen, fixed(18), fixed(1)}},
    {0xB5352B7494A08258, "HUD::_UI_PROMPT_SET_CONTROL_ACTION", {chosen, chosen}},
    {0x8A0FB4D03A630D21, "HUD::_UI_PROMPT_SET_ENABLED", {chosen, chosen}},
    // (Prompt prompt, int groupId, int tabIndex)
    {0x2F11D3A254169EA4, "HUD::_UI_PROMPT_SET_GROUP", {chosen, fixed(0), fixed(0)}},
    // (Prompt prompt, int holdTimeMs)
    {0x94073D5CA3F16B7B, "HUD::_UI_PROMPT_SET_HOLD_MODE", {chosen, fixed(1)}},
    {0x5DD02A8318420DD7, "HUD::_UI_PROMPT_SET_TEXT", {chosen, chosen}},
    {0x71215ACCFDE075EE, "HUD::_UI_PROMPT_SET_VISIBLE", {chosen, chosen}},
    {0xF291396B517E25B2, "INTERIOR::IS_COLLISION_MARKED_OUTSIDE", {chosen, chosen, chosen}},
    // (float x1, y1, z1, x2, y2, z2, BOOL useZ)
    {0x0BE7F4E3CDBAFB28,
     "MISC::GET_DISTANCE_BETWEEN_COORDS",
     {chosen, chosen, chosen, chosen, chosen, chosen, fixed(1)}},
    {0x4F67E8ECA7D3F667, "MISC::GET_GAME_TIMER", {}},
    // (float x, y, z, float* groundZ, Vector3* normal)
    {0x2A29CA9A6319E6AB,
     "MISC::GET_GROUND_Z_AND_NORMAL_FOR_3D_COORD",
     {chosen, chosen, chosen, chosen, chosen}},
    {0xFD340785ADF8CFB7, "MISC::GET_HASH_KEY", {chosen}},
    // (Hash modelHash, Vector3* minimum, Vector3* maximum)
    {0xDCB8DDD5D054A7E7, "MISC::GET_MODEL_DIMENSIONS", {chosen, chosen, chosen}},
    // (int flags, ...): a variable list; a literal string is (10, "LITERAL_STRING", text).
    {0xFA925AC00EB830B9, "MISC::VAR_STRING", {fixed(10), fixedText("LITERAL_STRING"), chosen}},
    // (int control, Hash action): control 0 is the player's pad.
    {0xF3A21BCD95725A4A, "PAD::IS_CONTROL_PRESSED", {fixed(0), chosen}},
    // (float x, y, z, radius, BOOL p4, BOOL p5, Ped* outPed, BOOL p7, BOOL p8, BOOL p9,
    // int pedType)
    {0xC33AB876A77F8164,
     "PED::GET_CLOSEST_PED",
     {chosen, chosen, chosen, chosen, fixed(1), fixed(0), chosen, fixed(0), fixed(0), fixed(26),
      fixed(26)}},
    {0xD5FE956C70FF370B, "PED::GET_PED_CROUCH_MOVEMENT", {chosen}},
    {0x53E8CB4F48BFE623, "PED::IS_PED_CLIMBING", {chosen}},
    // (Ped ped, BOOL p1, BOOL p2)
    {0x60DFD0691A170B88, "PED::IS_PED_IN_COVER", {chosen, fixed(0), fixed(0)}},
    {0x4E209B2C1EAD5159, "PED::IS_PED_IN_MELEE_COMBAT", {chosen}},
    {0x01FEE67DB37F59B2, "PED::IS_PED_ON_FOOT", {chosen}},
    {0x57AB4A3080F85143, "PED::IS_PED_USING_ANY_SCENARIO", {chosen}},
    {0x34D6AC1157C8226C, "PED::IS_PED_USING_SCENARIO_HASH", {chosen, chosen}},
    // (Ped ped, float x, y, z): the point the ped gets up towards.
    {0xEC6935EBE0847B90,
     "PED::SET_PED_SHOULD_PLAY_DIRECTED_NORMAL_SCENARIO_EXIT",
     {chosen, chosen, chosen, chosen}},
    {0xA3A9299C4F2ADB98, "PED::SET_PED_SHOULD_PLAY_NORMAL_SCENARIO_EXIT", {chosen}},
    {0x936F967D4BE1CE9D, "PLAYER::IS_PLAYER_FREE_AIMING", {chosen}},
    {0x217E9DC48139933D, "PLAYER::PLAYER_ID", {}},
    {0x096275889B8E0EE0, "PLAYER::PLAYER_PED_ID", {}},
    {0xEDE8AC7C5108FB1D,
     "SHAPETEST::GET_SHAPE_TEST_RESULT",
     {chosen, chosen, chosen, chosen, chosen}},
    // (float x1, y1, z1, x2, y2, z2, int flags, Entity entityToIgnore, int p8): line probes look
    // for map geometry (flags 1: the walls of a lean), objects (16: a seat's surface), both (17:
    // a rail) or map, vehicles, peds and objects (23: the room a pose at a spot needs).
    {0x377906D8A31E5586,
     "SHAPETEST::START_EXPENSIVE_SYNCHRONOUS_SHAPE_TEST_LOS_PROBE",
     {chosen, chosen, chosen, chosen, chosen, chosen, fixedOneOf({1, 16, 17, 23}), chosen,
      fixed(7)}},
    // (float x1, y1, z1, x2, y2, z2, radius, int flags, Entity entityToIgnore, int p9): capsules
    // look for objects (flags 16).
    {0x28579D1B8F8AAC80,
     "SHAPETEST::START_SHAPE_TEST_CAPSULE",
     {chosen, chosen, chosen, chosen, chosen, chosen, chosen, fixed(16), chosen, fixed(4)}},
    // (Ped ped, BOOL p1, BOOL p2): (true, true) ends the wall lean; (true, false), the game's own
    // call on the player, lets a scenario play its exit.
    {0xE1EF3C1216AFF2CD, "TASK::CLEAR_PED_TASKS", {chosen, fixed(1), fixedOneOf({1, 0})}},
    {0x3841422E9C488D8C, "TASK::CLEAR_SEQUENCE_TASK", {chosen}},
    {0x39E72BC99E6360CB, "TASK::CLOSE_SEQUENCE_TASK", {chosen}},
    // (Entity entity, Hash scenarioHash, float x, y, z, heading, Any p6, Any p7, BOOL p8): p7 is
    // the float -1.0, bit pattern 0xBF800000.
    {0x794AB1379A74064D,
     "TASK::CREATE_SCENARIO_POINT_HASH_ATTACHED_TO_ENTITY",
     {chosen, chosen, chosen, chosen, chosen, chosen, fixed(0), fixed(-1.0f), fixed(1)}},
    // (Hash scenarioHash, float x, y, z, heading, Any p5, Any p6, BOOL p7)
    {0x94B745CE41DB58A1,
     "TASK::CREATE_SCENARIO_POINT_HASH",
     {chosen, chosen, chosen, chosen, chosen, fixed(0), fixed(0), fixed(1)}},
    // (float x, y, z, radius, BOOL p4, Any p5, BOOL p6): p5 is the ped that asks.
    {0x5A59271FFADD33C1,
     "TASK::DOES_SCENARIO_EXIST_IN_AREA",
     {chosen, chosen, chosen, chosen, fixed(0), chosen, fixed(0)}},
    {0x841475AC96E794D1, "TASK::DOES_SCENARIO_POINT_EXIST", {chosen}},
    {0xE8854A4326B9E12B, "TASK::OPEN_SEQUENCE_TASK", {chosen}},
    // (Ped ped, float x, y, z, speedMultiplier, int timeout, float stoppingRange, int flags,
    // float heading)
    {0x15D3A79D4E44B913,
     "TASK::TASK_FOLLOW_NAV_MESH_TO_COORD",
     {chosen, chosen, chosen, chosen, chosen, chosen, chosen, fixed(0), fixed(0.0f)}},
    {0x5ABA3986D90D8A3B, "TASK::TASK_PERFORM_SEQUENCE", {chosen, chosen}},
    // (Ped ped, Hash scenarioHash, int duration, BOOL playEnterAnim, Hash conditionalHash,
    // float heading, BOOL p6): the lean against a wall passes (1, 1, 0.0, 1), the game's scripts
    // at a fence (0, 0, -1.0, 0).
    {0x524B54361229154F,
     "TASK::TASK_START_SCENARIO_IN_PLACE_HASH",
     {chosen, chosen, chosen, fixedOneOf({1, 0}), fixedOneOf({1, 0}),
      fixedOneOf({std::bit_cast<std::int32_t>(0.0f), std::bit_cast<std::int32_t>(-1.0f)}),
      fixedOneOf({1, 0})}},
    {0x1DDA930A0AC38571,
     "TASK::TASK_TURN_PED_TO_FACE_COORD",
     {chosen, chosen, chosen, chosen, chosen}},
    // (Ped ped, int scenario, const char* conditionalAnim, int p3, BOOL p4, BOOL p5, Hash p6,
    // BOOL p7, float p8, BOOL p9)
    {0xCCDAE6324B6A821C,
     "TASK::TASK_USE_SCENARIO_POINT",
     {chosen, chosen, chosen, fixed(-1), fixed(0), fixed(1), fixed(0), fixed(0), fixed(0.0f),
      fixed(0)}},
    {0x81948DFE4F5A0283, "TASK::_DELETE_SCENARIO_POINT", {chosen}},
    {0x5BA659955369B0E2, "TASK::_GET_PED_USING_SCENARIO_POINT", {chosen}},
    // (int scenario, int flag, BOOL value)
    {0x5AF19B6CC2115D34, "TASK::_SET_SCENARIO_POINT_FLAG", {chosen, chosen, chosen}},
    // (Ped ped, Hash* weaponHash, BOOL p2, int attachPoint, BOOL p4)
    {0x3A87E44BB9A01D54,
     "WEAPON::GET_CURRENT_PED_WEAPON",
     {chosen, chosen, fixed(0), fixed(0), fixed(0)}},
    // (float x, y, z, int flags, float* waterHeight) -> 0 nothing, 1 water, 2 blocked
    {0x2B3451FA1E3142E2,
     "WATER::TEST_VERTICAL_PROBE_AGAINST_ALL_WATER",
     {chosen, chosen, chosen, fixed(0), chosen}},
};

consteval bool eachRowIsUnique() {
    for (const GameNative& a : gameNatives) {
        for (const GameNative& b : gameNatives) {
            if (&a != &b && (a.hash == b.hash || a.name == b.name)) return false;
        }
    }
    return true;
}
static_assert(eachRowIsUnique(), "two rows of gameNatives share a hash or a name");

// The hash of the native the game calls `name`, as handlers and tests name a native; a name
// missing from gameNatives does not compile.
consteval std::uint64_t native(std::string_view name) {
    for (const GameNative& row : gameNatives) {
        if (row.name == name) return row.hash;
    }
    throw "no native of that name in gameNatives";
}

}  // namespace sim
