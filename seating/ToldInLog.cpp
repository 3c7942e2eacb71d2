/*
 * Records what the log has already told the player. Named models sit in a vector kept sorted by
 * hash and found by binary search. Missing points and missing surfaces sit in unsorted lists
 * searched one by one. Callers ask mayName before naming a model and call named after.
 */
#include "seating/ToldInLog.h"

#include <algorithm>

namespace sedrin {
namespace {

// named_ must be sorted by model ascending. The result is the first entry not below `model`, which
// is also where a new entry belongs.
template <class Models>
auto lowerBoundOf(Models& models, Hash model) {
    return std::lower_bound(models.begin(), models.end(), model,
                            [](const auto& each, Hash wanted) { return each.model < wanted; });
}

}  // namespace

const ToldInLog::NamedModel* ToldInLog::namedModel(Hash model) const {
    const auto at = lowerBoundOf(named_, model);
    return at != named_.end() && at->model == model ? &*at : nullptr;
}

bool ToldInLog::mayName(Hash model, Naming naming) const {
    const NamedModel* before = namedModel(model);
    // Named again without counting twice: the limit is on models.
    if (before) return naming == Naming::Now || before->nameAgain;
    // With 999 models named, a new one may still be named; at 1000 none may.
    return named_.size() < reportedModelLimit;
}

bool ToldInLog::named(Hash model, bool builtIn) {
    const auto at = lowerBoundOf(named_, model);
    if (at != named_.end() && at->model == model) {
        // Clearing the mark means a later WhenNew check refuses this model until another list load
        // marks it again.
        at->nameAgain = false;
        return false;
    }
    named_.insert(at, {model, builtIn, false});
    // Inserting at the lower bound keeps the order. Returns true once, at the 1000th model,
    // because mayName admits no new models after that.
    return named_.size() == reportedModelLimit;
}

bool ToldInLog::firstNoPoint(Hash model, const ScenarioName& scenario) {
    const std::pair<Hash, ScenarioName> told{model, scenario};
    if (std::find(noPoint_.begin(), noPoint_.end(), told) != noPoint_.end()) return false;
    noPoint_.push_back(told);
    return true;
}

bool ToldInLog::firstNoSurface(Hash model) {
    if (std::find(noSurface_.begin(), noSurface_.end(), model) != noSurface_.end()) return false;
    noSurface_.push_back(model);
    return true;
}

}  // namespace sedrin
