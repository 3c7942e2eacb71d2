#pragma once

#include <array>

namespace sim {

// The keys Sedrin.ini takes, as the player's guide lists them: the chaos game writes them and the
// settings fuzz target checks the loader against them. Written out here, apart from the
// plug-in's own table, so that a key the loader drops or misspells shows. The report has two
// names, its own and the older one.
inline constexpr std::array<const char*, 8> settingKeyNames{"AllowScenarios",
                                                            "CoreRestorationFrequency",
                                                            "HealthRestorationAmount",
                                                            "StaminaRestorationAmount",
                                                            "DeadEyeRestorationAmount",
                                                            "LeanEnabled",
                                                            "ReportProps",
                                                            "ReportUnlistedProps"};

// The keys whose value is text, the Lean prompt's control and label, which the player's guide
// lists with the others.
inline constexpr std::array<const char*, 2> textSettingKeyNames{"LeanControl", "LeanPromptText"};

}  // namespace sim
