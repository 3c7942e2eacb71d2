#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "host/GameTypes.h"
#include "support/SeatPlacement.h"

namespace sedrin {

// With the report on, props ahead get their model named in the log once each, for this many
// models at most: a player walking through towns for hours would otherwise fill the log.
inline constexpr std::size_t reportedModelLimit = 1000;

// When the prop report names a model.
enum class Naming {
    WhenNew,  // not named yet, or changed by a list load since it was
    Now,      // named before or not: the player asked at the seat
};

// What the log has told the player of the props met, so that each thing is told once a game: the
// models the prop report has named (up to reportedModelLimit), the models and scenarios the game
// made no point for, and the models whose surface was asked for and not found. Nothing is logged
// here; the recognizer tells, then records.
class ToldInLog {
  public:
    // Whether the prop report may name the model now, as `naming` says; never a model past the
    // limit.
    bool mayName(Hash model, Naming naming) const;
    // The report named the model just now; `builtIn`: the built-in list names it. True when this
    // model was the last the report may name.
    bool named(Hash model, bool builtIn);
    // Marks each model named so far on which `changed(model, builtIn)` is true to be named again
    // at its next examination or point: a list load changed its seat status or placement.
    template <class Changed>
    void nameAgainWhere(Changed changed);

    // Whether the game's failing to make a point for the model with `scenario` is news; recorded.
    bool firstNoPoint(Hash model, const ScenarioName& scenario);
    // Whether a surface not found on the model is news; recorded.
    bool firstNoSurface(Hash model);
    // Surfaces not found may be told again: they are measured anew.
    void forgetNoSurface() { noSurface_.clear(); }

  private:
    struct NamedModel {
        Hash model = 0;
        bool builtIn = false;
        bool nameAgain = false;  // a list load changed its seat status or placement since
    };
    const NamedModel* namedModel(Hash model) const;

    std::vector<NamedModel> named_;  // sorted by model
    std::vector<std::pair<Hash, ScenarioName>> noPoint_;
    std::vector<Hash> noSurface_;
};

template <class Changed>
void ToldInLog::nameAgainWhere(Changed changed) {
    for (NamedModel& each : named_) {
        if (changed(each.model, each.builtIn)) each.nameAgain = true;
    }
}

}  // namespace sedrin
