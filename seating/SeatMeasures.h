#pragma once

#include <optional>
#include <vector>

#include "host/GameTypes.h"
#include "seating/SeatPlaces.h"
#include "support/SeatPlacement.h"

namespace sedrin {

// What the game has told of seat models, each asked once a game: a model's box, and the height
// of its seat surface where a placement's point goes. Lookups neither allocate nor call the game.
class SeatMeasures {
  public:
    // Asks the game for the model's box, the first time only.
    void measureBox(Hash model);
    // The places a prop of the model holds under `placement`; one for a model never measured.
    SeatPlaces placesOf(Hash model, const SeatPlacement& placement) const;

    // Probes straight down onto `prop` for its seat surface at the placement's forward offset,
    // once per model and forward offset; after measureBox.
    void measureSurface(EntityHandle prop, Hash model, const SeatPlacement& placement);
    // Whether the surface at that forward offset was measured.
    bool surfaceMeasured(Hash model, float forward) const;
    // The surface's height above the prop's origin, in metres; nothing when none was found or
    // none measured.
    std::optional<float> surfaceOf(Hash model, float forward) const;

  private:
    struct Box {
        Hash model = 0;
        ModelBox box;
    };
    struct Surface {
        Hash model = 0;
        float forward = 0.0f;
        std::optional<float> height;
    };
    const Box* boxOf(Hash model) const;
    const Surface* surfaceAt(Hash model, float forward) const;

    std::vector<Box> boxes_;          // sorted by model
    std::vector<Surface> surfaces_;  // in the order measured
};

}  // namespace sedrin
