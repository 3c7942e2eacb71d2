#pragma once

#include <array>

namespace sim {

// The keys Sedrin.ini takes, as the player's guide lists them: the chaos game writes them and the
// settings fuzz target checks the loader against them. Written out here, apart from the
// plug-in's own table, so that a key the loader drops or misspells shows. The report has two
// names, its own and the older one.
inline constexpr std::array<const char*, 11> settingKeyNames{"AllowScenarios",
                                                             "CoreRestorationFrequency",
                                                             "HealthRestorationAmount",
                                                             "StaminaRestorationAmount",
                                                             "DeadEyeRestorationAmount",
                                                             "LeanEnabled",
                                                             "ReportProps",
                                                             "ReportUnlistedProps",
                                                             "GroundSitEnabled",
                                                             "RailLeanEnabled",
                                                             "LedgeSitEnabled"};

// The keys whose value is the rest of the line, which the player's guide lists with the others:
// the poses' controls, labels, scenario and animation, and the ground's delay, which is refused
// by a message of its own rather than as a number.
inline constexpr std::array<const char*, 14> textSettingKeyNames{
    "LeanControl",        "LeanPromptText",    "GroundSitControl",   "GroundSitPromptText",
    "GroundSitDelay",     "GroundSitScenario", "GroundSitAnimation", "RailLeanControl",
    "RailLeanPromptText", "RailLeanScenario",  "LedgeSitControl",    "LedgeSitPromptText",
    "LedgeSitScenario",   "LedgeSitAnimation"};

}  // namespace sim
