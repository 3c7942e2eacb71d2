#include "seating/SpotSit.h"

#include <algorithm>
#include <cstdio>

#include "seating/CoreTopUp.h"
#include "seating/PoseExit.h"
#include "support/Log.h"
#include "world/PlayerNatives.h"
#include "world/PlayerPed.h"
#include "world/ScriptNatives.h"

namespace sedrin {
namespace {

// A pose the game has not begun by then (the player walked off, a cut-scene) is given up.
constexpr int beginTickLimit = 150;

}  // namespace

template <const SpotSitRules& Rules>
Attention SpotSit<Rules>::tendUnderWay(const Settings& settings) {
    if (!underWay_) return Attention::Free;
    UnderWay& pose = *underWay_;
    // A new player ped (a death, a story switch) never sat here.
    if (playerPed != pose.ped) {
        endPose();
        return Attention::Free;
    }
    if (pedUsingScenarioPoint(pose.point) != playerPed) {
        if (pose.seated || ++pose.ticksWaiting >= beginTickLimit) {
            endPose();
            return Attention::Free;
        }
        // Restoration counts from the moment the player sits down.
        setCoreRestoreTimer(0);
        return Attention::Taken;
    }
    pose.seated = true;
    restoreCoresWhenDue(settings);
    // A push stands the player up once; let go and pushed again, it is asked again, in case the
    // game let the first pass.
    const std::optional<Vector3> pushed = pushedWay();
    if (pushed && !pose.standing) standUpTowards(pose.spot, *pushed, Rules.closedAhead);
    pose.standing = pushed.has_value();
    return Attention::Taken;
}

template <const SpotSitRules& Rules>
Attention SpotSit<Rules>::offer(const Settings& settings, Stillness& stillness) {
    const PoseSettings& pose = settings.*(poseKeys[Rules.keys].member);
    Prompt& prompt = prompt_.prompt();
    const auto notOffered = [&] {
        if (prompt.isShown()) prompt.hide();
        return Attention::Free;
    };
    if (!pose.enabled) return notOffered();
    const std::optional<std::int64_t> stillForMs = clock_.stillForMs(stillness);
    if (!stillForMs) measured_ = {};
    if (!stillForMs || *stillForMs < (Rules.stillMs > 0 ? Rules.stillMs : pose.delayMs))
        return notOffered();

    placePlayer(stillness);
    if (measured_.stale(stillness)) {
        measured_ = {true, stillness.position, stillness.forward,
                     Rules.measure(stillness.position, stillness.forward)};
    }
    if (!measured_.spot) return notOffered();

    prompt.show();
    if (prompt.isCompleted()) sitDown(pose, *measured_.spot);
    return Attention::Taken;
}

template <const SpotSitRules& Rules>
void SpotSit<Rules>::sitDown(const PoseSettings& settings, const GroundSpot& spot) {
    const Hash scenario = hashOfString(settings.scenario.c_str());
    const ScenarioPoint point = createScenarioPoint(scenario, spot.feet, spot.heading);
    if (point == 0) {
        if (std::find(scenariosWithoutPoint_.begin(), scenariosWithoutPoint_.end(), scenario) ==
            scenariosWithoutPoint_.end()) {
            scenariosWithoutPoint_.push_back(scenario);
            char message[128];
            std::snprintf(message, sizeof message, Rules.noPointMessage, settings.scenario.c_str());
            logMessage(message);
        }
        return;
    }
    // No stranger is sent to the point, nor takes it.
    setScenarioPointFlag(point, scenarioPointNoSpawn, true);
    setScenarioPointFlag(point, scenarioPointNoAttraction, true);
    taskUseScenarioPoint(playerPed, point, settings.animation.c_str());
    underWay_ = UnderWay{.ped = playerPed, .point = point, .spot = spot};
    prompt_.prompt().hide();
    measured_ = {};
}

template <const SpotSitRules& Rules>
void SpotSit<Rules>::endPose() {
    if (scenarioPointExists(underWay_->point)) deleteScenarioPoint(underWay_->point);
    underWay_.reset();
}

template class SpotSit<groundSitRules>;
template class SpotSit<ledgeSitRules>;

}  // namespace sedrin
