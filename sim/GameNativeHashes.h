/*
 * Names the 64-bit hashes of game natives as plain constants in sim::natives, one per native,
 * under the bare native name with no game namespace and no leading underscore. The values are the
 * game's own native hashes, not results of gameHash, which gives 32 bits from a text name. Each
 * constant is a literal; nothing here computes or checks a hash.
 */
#pragma once

// The game's natives that the stand-in answers, by hash, with the game's own names. The hashes
// are kept here apart from the plug-in's declarations, so a wrong hash there shows up as an
// unknown native.

#include <cstdint>

namespace sim::natives {

// The game names these two ATTRIBUTE::_GET_ATTRIBUTE_CORE_VALUE and
// ATTRIBUTE::_SET_ATTRIBUTE_CORE_VALUE; the gameNatives rows of those names hold these same
// hashes.
inline constexpr std::uint64_t GET_ATTRIBUTE_CORE_VALUE = 0x36731AC041289BB1;
inline constexpr std::uint64_t SET_ATTRIBUTE_CORE_VALUE = 0xC6258F41D86676E0;
// The BUILTIN timers: in gameNatives each setter takes one chosen slot, and TIMERA and TIMERB take
// none.
inline constexpr std::uint64_t SETTIMERA = 0xC1B1E9A034A63A62;
inline constexpr std::uint64_t SETTIMERB = 0x5AE11BC36633DE4E;
inline constexpr std::uint64_t TIMERA = 0x83666F9FB8FEBD4B;
inline constexpr std::uint64_t TIMERB = 0xC9D9444186B5A374;
inline constexpr std::uint64_t GET_ENTITY_COORDS = 0xA86D5F069399F44D;
inline constexpr std::uint64_t GET_ENTITY_FORWARD_VECTOR = 0x2412D9C05BB09B97;
inline constexpr std::uint64_t GET_ENTITY_MODEL = 0xDA76A9F39210D365;
inline constexpr std::uint64_t GET_ENTITY_ROTATION = 0xE09CAF86C32CB48F;
inline constexpr std::uint64_t GET_ENTITY_SPEED = 0xFB6BA510A533DF81;
inline constexpr std::uint64_t IS_ENTITY_AN_OBJECT = 0x0A27A546A375FDEF;
// The HUD prompt natives, whose game names, as gameNatives spells them, begin HUD::_UI_PROMPT_.
inline constexpr std::uint64_t UI_PROMPT_HAS_HOLD_MODE_COMPLETED = 0xE0F65F0640EF0617;
inline constexpr std::uint64_t UI_PROMPT_HAS_STANDARD_MODE_COMPLETED = 0xC92AC953F0A982AE;
inline constexpr std::uint64_t UI_PROMPT_REGISTER_BEGIN = 0x04F97DE45A519419;
inline constexpr std::uint64_t UI_PROMPT_REGISTER_END = 0xF7AA2696A22AD8B9;
inline constexpr std::uint64_t UI_PROMPT_SET_ATTRIBUTE = 0x560E76D5E2E1803F;
inline constexpr std::uint64_t UI_PROMPT_SET_CONTROL_ACTION = 0xB5352B7494A08258;
inline constexpr std::uint64_t UI_PROMPT_SET_ENABLED = 0x8A0FB4D03A630D21;
inline constexpr std::uint64_t UI_PROMPT_SET_GROUP = 0x2F11D3A254169EA4;
inline constexpr std::uint64_t UI_PROMPT_SET_HOLD_MODE = 0x94073D5CA3F16B7B;
inline constexpr std::uint64_t UI_PROMPT_SET_STANDARD_MODE = 0xCC6656799977741B;
inline constexpr std::uint64_t UI_PROMPT_SET_TEXT = 0x5DD02A8318420DD7;
inline constexpr std::uint64_t UI_PROMPT_SET_VISIBLE = 0x71215ACCFDE075EE;
// GET_HASH_KEY here is the native's own 64-bit hash; what that native answers is the 32-bit name
// hash that gameHash computes.
inline constexpr std::uint64_t GET_DISTANCE_BETWEEN_COORDS = 0x0BE7F4E3CDBAFB28;
inline constexpr std::uint64_t GET_HASH_KEY = 0xFD340785ADF8CFB7;
inline constexpr std::uint64_t VAR_STRING = 0xFA925AC00EB830B9;
// The gameNatives row for PAD::IS_CONTROL_PRESSED fixes its first slot to 0, the player's pad.
inline constexpr std::uint64_t IS_CONTROL_PRESSED = 0xF3A21BCD95725A4A;
inline constexpr std::uint64_t GET_CLOSEST_PED = 0xC33AB876A77F8164;
inline constexpr std::uint64_t GET_PED_CROUCH_MOVEMENT = 0xD5FE956C70FF370B;
inline constexpr std::uint64_t IS_PED_CLIMBING = 0x53E8CB4F48BFE623;
inline constexpr std::uint64_t IS_PED_IN_COVER = 0x60DFD0691A170B88;
inline constexpr std::uint64_t IS_PED_IN_MELEE_COMBAT = 0x4E209B2C1EAD5159;
inline constexpr std::uint64_t IS_PED_ON_FOOT = 0x01FEE67DB37F59B2;
inline constexpr std::uint64_t IS_PED_USING_ANY_SCENARIO = 0x57AB4A3080F85143;
inline constexpr std::uint64_t IS_PED_USING_SCENARIO_HASH = 0x34D6AC1157C8226C;
inline constexpr std::uint64_t IS_PLAYER_FREE_AIMING = 0x936F967D4BE1CE9D;
inline constexpr std::uint64_t PLAYER_ID = 0x217E9DC48139933D;
inline constexpr std::uint64_t PLAYER_PED_ID = 0x096275889B8E0EE0;
inline constexpr std::uint64_t GET_SHAPE_TEST_RESULT = 0xEDE8AC7C5108FB1D;
inline constexpr std::uint64_t START_EXPENSIVE_SYNCHRONOUS_SHAPE_TEST_LOS_PROBE =
    0x377906D8A31E5586;
inline constexpr std::uint64_t START_SHAPE_TEST_CAPSULE = 0x28579D1B8F8AAC80;
inline constexpr std::uint64_t CLEAR_PED_TASKS = 0xE1EF3C1216AFF2CD;
inline constexpr std::uint64_t CLEAR_SEQUENCE_TASK = 0x3841422E9C488D8C;
inline constexpr std::uint64_t CLOSE_SEQUENCE_TASK = 0x39E72BC99E6360CB;
inline constexpr std::uint64_t CREATE_SCENARIO_POINT_HASH_ATTACHED_TO_ENTITY = 0x794AB1379A74064D;
inline constexpr std::uint64_t DOES_SCENARIO_POINT_EXIST = 0x841475AC96E794D1;
inline constexpr std::uint64_t OPEN_SEQUENCE_TASK = 0xE8854A4326B9E12B;
inline constexpr std::uint64_t TASK_FOLLOW_NAV_MESH_TO_COORD = 0x15D3A79D4E44B913;
inline constexpr std::uint64_t TASK_PERFORM_SEQUENCE = 0x5ABA3986D90D8A3B;
inline constexpr std::uint64_t TASK_START_SCENARIO_IN_PLACE_HASH = 0x524B54361229154F;
inline constexpr std::uint64_t TASK_TURN_PED_TO_FACE_COORD = 0x1DDA930A0AC38571;
// These two come after the TASK_ names because their game names are TASK::_DELETE_SCENARIO_POINT
// and TASK::_GET_PED_USING_SCENARIO_POINT, and '_' sorts after the capital letters.
inline constexpr std::uint64_t DELETE_SCENARIO_POINT = 0x81948DFE4F5A0283;
inline constexpr std::uint64_t GET_PED_USING_SCENARIO_POINT = 0x5BA659955369B0E2;
// WEAPON comes last, since the constants run in the order of the game's full names, namespace
// first.
inline constexpr std::uint64_t GET_CURRENT_PED_WEAPON = 0x3A87E44BB9A01D54;

}  // namespace sim::natives
