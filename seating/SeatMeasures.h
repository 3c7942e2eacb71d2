#pragma once

#include <optional>
#include <vector>

#include "host/GameTypes.h"
#include "seating/SeatBox.h"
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

    // Probes straight down onto `prop` for its seat surface where the placement puts the probe:
    // at its forward offset, across the prop at the place nearest its origin (which seats= moves).
    // Once per model and probe spot; after measureBox.
    void measureSurface(EntityHandle prop, Hash model, const SeatPlacement& placement);
    // Whether the surface at the placement's probe spot was measured.
    bool surfaceMeasured(Hash model, const SeatPlacement& placement) const;
    // The surface's height above the prop's origin at the placement's probe spot, in metres;
    // nothing when none was found or none measured.
    std::optional<float> surfaceOf(Hash model, const SeatPlacement& placement) const;
    // Forgets every probe that found no surface, so that each spot is probed again when next
    // asked: a probe the game never finished, or a prop not yet streamed in, reads as none.
    void forgetSurfacesNotFound();

  private:
    struct Box {
        Hash model = 0;
        SeatBox box;
    };
    // A surface measured, by model and the spot probed in the prop's frame.
    struct Surface {
        Hash model = 0;
        float x = 0.0f;
        float forward = 0.0f;
        std::optional<float> height;
    };
    const Box* boxOf(Hash model) const;
    // The x across the prop the surface under `placement` is probed at.
    float probedX(Hash model, const SeatPlacement& placement) const;
    const Surface* surfaceAt(Hash model, const SeatPlacement& placement) const;

    std::vector<Box> boxes_;         // sorted by model
    std::vector<Surface> surfaces_;  // in the order measured
};

}  // namespace sedrin
