#pragma once

// The game's natives that the stand-in knows: one row each, with the game's own name and the
// number of 64-bit argument slots the game reads (a Vector3 argument takes three). The hashes are
// kept here apart from the plug-in's declarations, so that a wrong hash there shows up as a native
// the game does not know. A new native is a row here and an answer in the world
// (installGameNatives) and in the chaos game; a constant in `natives` if code names it.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace sim {

struct GameNative {
    std::uint64_t hash;
    std::string_view name;  // "ENTITY::GET_ENTITY_COORDS"
    std::size_t slots;
};

inline constexpr GameNative gameNatives[] = {
    {0x36731AC041289BB1, "ATTRIBUTE::_GET_ATTRIBUTE_CORE_VALUE", 2},
    {0xC6258F41D86676E0, "ATTRIBUTE::_SET_ATTRIBUTE_CORE_VALUE", 3},
    {0xC1B1E9A034A63A62, "BUILTIN::SETTIMERA", 1},
    {0x5AE11BC36633DE4E, "BUILTIN::SETTIMERB", 1},
    {0x83666F9FB8FEBD4B, "BUILTIN::TIMERA", 0},
    {0xC9D9444186B5A374, "BUILTIN::TIMERB", 0},
    {0xA86D5F069399F44D, "ENTITY::GET_ENTITY_COORDS", 3},
    {0x2412D9C05BB09B97, "ENTITY::GET_ENTITY_FORWARD_VECTOR", 1},
    {0xDA76A9F39210D365, "ENTITY::GET_ENTITY_MODEL", 1},
    {0xE09CAF86C32CB48F, "ENTITY::GET_ENTITY_ROTATION", 2},
    {0xFB6BA510A533DF81, "ENTITY::GET_ENTITY_SPEED", 1},
    {0x0A27A546A375FDEF, "ENTITY::IS_ENTITY_AN_OBJECT", 1},
    {0xE0F65F0640EF0617, "HUD::_UI_PROMPT_HAS_HOLD_MODE_COMPLETED", 1},
    {0xC92AC953F0A982AE, "HUD::_UI_PROMPT_HAS_STANDARD_MODE_COMPLETED", 2},
    {0x04F97DE45A519419, "HUD::_UI_PROMPT_REGISTER_BEGIN", 0},
    {0xF7AA2696A22AD8B9, "HUD::_UI_PROMPT_REGISTER_END", 1},
    {0x560E76D5E2E1803F, "HUD::_UI_PROMPT_SET_ATTRIBUTE", 3},
    {0xB5352B7494A08258, "HUD::_UI_PROMPT_SET_CONTROL_ACTION", 2},
    {0x8A0FB4D03A630D21, "HUD::_UI_PROMPT_SET_ENABLED", 2},
    {0x2F11D3A254169EA4, "HUD::_UI_PROMPT_SET_GROUP", 3},
    {0x94073D5CA3F16B7B, "HUD::_UI_PROMPT_SET_HOLD_MODE", 2},
    {0xCC6656799977741B, "HUD::_UI_PROMPT_SET_STANDARD_MODE", 2},
    {0x5DD02A8318420DD7, "HUD::_UI_PROMPT_SET_TEXT", 2},
    {0x71215ACCFDE075EE, "HUD::_UI_PROMPT_SET_VISIBLE", 2},
    {0x0BE7F4E3CDBAFB28, "MISC::GET_DISTANCE_BETWEEN_COORDS", 7},
    {0xFD340785ADF8CFB7, "MISC::GET_HASH_KEY", 1},
    // VAR_STRING takes a variable list; a literal string is (10, "LITERAL_STRING", text).
    {0xFA925AC00EB830B9, "MISC::VAR_STRING", 3},
    {0xF3A21BCD95725A4A, "PAD::IS_CONTROL_PRESSED", 2},
    {0xC33AB876A77F8164, "PED::GET_CLOSEST_PED", 11},
    {0xD5FE956C70FF370B, "PED::GET_PED_CROUCH_MOVEMENT", 1},
    {0x53E8CB4F48BFE623, "PED::IS_PED_CLIMBING", 1},
    {0x60DFD0691A170B88, "PED::IS_PED_IN_COVER", 3},
    {0x4E209B2C1EAD5159, "PED::IS_PED_IN_MELEE_COMBAT", 1},
    {0x01FEE67DB37F59B2, "PED::IS_PED_ON_FOOT", 1},
    {0x57AB4A3080F85143, "PED::IS_PED_USING_ANY_SCENARIO", 1},
    {0x34D6AC1157C8226C, "PED::IS_PED_USING_SCENARIO_HASH", 2},
    {0x936F967D4BE1CE9D, "PLAYER::IS_PLAYER_FREE_AIMING", 1},
    {0x217E9DC48139933D, "PLAYER::PLAYER_ID", 0},
    {0x096275889B8E0EE0, "PLAYER::PLAYER_PED_ID", 0},
    {0xEDE8AC7C5108FB1D, "SHAPETEST::GET_SHAPE_TEST_RESULT", 5},
    {0x377906D8A31E5586, "SHAPETEST::START_EXPENSIVE_SYNCHRONOUS_SHAPE_TEST_LOS_PROBE", 9},
    {0x28579D1B8F8AAC80, "SHAPETEST::START_SHAPE_TEST_CAPSULE", 10},
    {0xE1EF3C1216AFF2CD, "TASK::CLEAR_PED_TASKS", 3},
    {0x3841422E9C488D8C, "TASK::CLEAR_SEQUENCE_TASK", 1},
    {0x39E72BC99E6360CB, "TASK::CLOSE_SEQUENCE_TASK", 1},
    {0x794AB1379A74064D, "TASK::CREATE_SCENARIO_POINT_HASH_ATTACHED_TO_ENTITY", 9},
    {0x841475AC96E794D1, "TASK::DOES_SCENARIO_POINT_EXIST", 1},
    {0xE8854A4326B9E12B, "TASK::OPEN_SEQUENCE_TASK", 1},
    {0x15D3A79D4E44B913, "TASK::TASK_FOLLOW_NAV_MESH_TO_COORD", 9},
    {0x5ABA3986D90D8A3B, "TASK::TASK_PERFORM_SEQUENCE", 2},
    {0x524B54361229154F, "TASK::TASK_START_SCENARIO_IN_PLACE_HASH", 7},
    {0x1DDA930A0AC38571, "TASK::TASK_TURN_PED_TO_FACE_COORD", 5},
    {0x81948DFE4F5A0283, "TASK::_DELETE_SCENARIO_POINT", 1},
    {0x5BA659955369B0E2, "TASK::_GET_PED_USING_SCENARIO_POINT", 1},
    {0x3A87E44BB9A01D54, "WEAPON::GET_CURRENT_PED_WEAPON", 5},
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

// The hash of the native the game calls `name`; a name missing from gameNatives does not compile.
consteval std::uint64_t hashOf(std::string_view name) {
    for (const GameNative& native : gameNatives) {
        if (native.name == name) return native.hash;
    }
    throw "no native of that name in gameNatives";
}

namespace natives {

inline constexpr std::uint64_t GET_ATTRIBUTE_CORE_VALUE =
    hashOf("ATTRIBUTE::_GET_ATTRIBUTE_CORE_VALUE");
inline constexpr std::uint64_t SET_ATTRIBUTE_CORE_VALUE =
    hashOf("ATTRIBUTE::_SET_ATTRIBUTE_CORE_VALUE");
inline constexpr std::uint64_t SETTIMERA = hashOf("BUILTIN::SETTIMERA");
inline constexpr std::uint64_t SETTIMERB = hashOf("BUILTIN::SETTIMERB");
inline constexpr std::uint64_t TIMERA = hashOf("BUILTIN::TIMERA");
inline constexpr std::uint64_t TIMERB = hashOf("BUILTIN::TIMERB");
inline constexpr std::uint64_t GET_ENTITY_COORDS = hashOf("ENTITY::GET_ENTITY_COORDS");
inline constexpr std::uint64_t GET_ENTITY_FORWARD_VECTOR =
    hashOf("ENTITY::GET_ENTITY_FORWARD_VECTOR");
inline constexpr std::uint64_t GET_ENTITY_MODEL = hashOf("ENTITY::GET_ENTITY_MODEL");
inline constexpr std::uint64_t GET_ENTITY_ROTATION = hashOf("ENTITY::GET_ENTITY_ROTATION");
inline constexpr std::uint64_t GET_ENTITY_SPEED = hashOf("ENTITY::GET_ENTITY_SPEED");
inline constexpr std::uint64_t IS_ENTITY_AN_OBJECT = hashOf("ENTITY::IS_ENTITY_AN_OBJECT");
inline constexpr std::uint64_t UI_PROMPT_HAS_HOLD_MODE_COMPLETED =
    hashOf("HUD::_UI_PROMPT_HAS_HOLD_MODE_COMPLETED");
inline constexpr std::uint64_t UI_PROMPT_HAS_STANDARD_MODE_COMPLETED =
    hashOf("HUD::_UI_PROMPT_HAS_STANDARD_MODE_COMPLETED");
inline constexpr std::uint64_t UI_PROMPT_REGISTER_BEGIN = hashOf("HUD::_UI_PROMPT_REGISTER_BEGIN");
inline constexpr std::uint64_t UI_PROMPT_REGISTER_END = hashOf("HUD::_UI_PROMPT_REGISTER_END");
inline constexpr std::uint64_t UI_PROMPT_SET_ATTRIBUTE = hashOf("HUD::_UI_PROMPT_SET_ATTRIBUTE");
inline constexpr std::uint64_t UI_PROMPT_SET_CONTROL_ACTION =
    hashOf("HUD::_UI_PROMPT_SET_CONTROL_ACTION");
inline constexpr std::uint64_t UI_PROMPT_SET_ENABLED = hashOf("HUD::_UI_PROMPT_SET_ENABLED");
inline constexpr std::uint64_t UI_PROMPT_SET_GROUP = hashOf("HUD::_UI_PROMPT_SET_GROUP");
inline constexpr std::uint64_t UI_PROMPT_SET_HOLD_MODE = hashOf("HUD::_UI_PROMPT_SET_HOLD_MODE");
inline constexpr std::uint64_t UI_PROMPT_SET_STANDARD_MODE =
    hashOf("HUD::_UI_PROMPT_SET_STANDARD_MODE");
inline constexpr std::uint64_t UI_PROMPT_SET_TEXT = hashOf("HUD::_UI_PROMPT_SET_TEXT");
inline constexpr std::uint64_t UI_PROMPT_SET_VISIBLE = hashOf("HUD::_UI_PROMPT_SET_VISIBLE");
inline constexpr std::uint64_t GET_DISTANCE_BETWEEN_COORDS =
    hashOf("MISC::GET_DISTANCE_BETWEEN_COORDS");
inline constexpr std::uint64_t GET_HASH_KEY = hashOf("MISC::GET_HASH_KEY");
inline constexpr std::uint64_t VAR_STRING = hashOf("MISC::VAR_STRING");
inline constexpr std::uint64_t IS_CONTROL_PRESSED = hashOf("PAD::IS_CONTROL_PRESSED");
inline constexpr std::uint64_t GET_CLOSEST_PED = hashOf("PED::GET_CLOSEST_PED");
inline constexpr std::uint64_t GET_PED_CROUCH_MOVEMENT = hashOf("PED::GET_PED_CROUCH_MOVEMENT");
inline constexpr std::uint64_t IS_PED_CLIMBING = hashOf("PED::IS_PED_CLIMBING");
inline constexpr std::uint64_t IS_PED_IN_COVER = hashOf("PED::IS_PED_IN_COVER");
inline constexpr std::uint64_t IS_PED_IN_MELEE_COMBAT = hashOf("PED::IS_PED_IN_MELEE_COMBAT");
inline constexpr std::uint64_t IS_PED_ON_FOOT = hashOf("PED::IS_PED_ON_FOOT");
inline constexpr std::uint64_t IS_PED_USING_ANY_SCENARIO = hashOf("PED::IS_PED_USING_ANY_SCENARIO");
inline constexpr std::uint64_t IS_PED_USING_SCENARIO_HASH =
    hashOf("PED::IS_PED_USING_SCENARIO_HASH");
inline constexpr std::uint64_t IS_PLAYER_FREE_AIMING = hashOf("PLAYER::IS_PLAYER_FREE_AIMING");
inline constexpr std::uint64_t PLAYER_ID = hashOf("PLAYER::PLAYER_ID");
inline constexpr std::uint64_t PLAYER_PED_ID = hashOf("PLAYER::PLAYER_PED_ID");
inline constexpr std::uint64_t GET_SHAPE_TEST_RESULT = hashOf("SHAPETEST::GET_SHAPE_TEST_RESULT");
inline constexpr std::uint64_t START_EXPENSIVE_SYNCHRONOUS_SHAPE_TEST_LOS_PROBE =
    hashOf("SHAPETEST::START_EXPENSIVE_SYNCHRONOUS_SHAPE_TEST_LOS_PROBE");
inline constexpr std::uint64_t START_SHAPE_TEST_CAPSULE =
    hashOf("SHAPETEST::START_SHAPE_TEST_CAPSULE");
inline constexpr std::uint64_t CLEAR_PED_TASKS = hashOf("TASK::CLEAR_PED_TASKS");
inline constexpr std::uint64_t CLEAR_SEQUENCE_TASK = hashOf("TASK::CLEAR_SEQUENCE_TASK");
inline constexpr std::uint64_t CLOSE_SEQUENCE_TASK = hashOf("TASK::CLOSE_SEQUENCE_TASK");
inline constexpr std::uint64_t CREATE_SCENARIO_POINT_HASH_ATTACHED_TO_ENTITY =
    hashOf("TASK::CREATE_SCENARIO_POINT_HASH_ATTACHED_TO_ENTITY");
inline constexpr std::uint64_t DOES_SCENARIO_POINT_EXIST =
    hashOf("TASK::DOES_SCENARIO_POINT_EXIST");
inline constexpr std::uint64_t OPEN_SEQUENCE_TASK = hashOf("TASK::OPEN_SEQUENCE_TASK");
inline constexpr std::uint64_t TASK_FOLLOW_NAV_MESH_TO_COORD =
    hashOf("TASK::TASK_FOLLOW_NAV_MESH_TO_COORD");
inline constexpr std::uint64_t TASK_PERFORM_SEQUENCE = hashOf("TASK::TASK_PERFORM_SEQUENCE");
inline constexpr std::uint64_t TASK_START_SCENARIO_IN_PLACE_HASH =
    hashOf("TASK::TASK_START_SCENARIO_IN_PLACE_HASH");
inline constexpr std::uint64_t TASK_TURN_PED_TO_FACE_COORD =
    hashOf("TASK::TASK_TURN_PED_TO_FACE_COORD");
inline constexpr std::uint64_t DELETE_SCENARIO_POINT = hashOf("TASK::_DELETE_SCENARIO_POINT");
inline constexpr std::uint64_t GET_PED_USING_SCENARIO_POINT =
    hashOf("TASK::_GET_PED_USING_SCENARIO_POINT");
inline constexpr std::uint64_t GET_CURRENT_PED_WEAPON = hashOf("WEAPON::GET_CURRENT_PED_WEAPON");

}  // namespace natives

}  // namespace sim
