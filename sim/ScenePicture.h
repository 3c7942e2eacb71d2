#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "sim/Sim.h"

namespace sim {

// A top-down picture of a scene as it played: the props, walls, rivers, interiors and raised
// ground, the player's path, the probes the plug-in made (line and capsule probes, the ground and
// water asked below a point), the scenario points it created and the exits it aimed, written as
// SVG.
class ScenePicture {
  public:
    // Notes where the player is and the probes the plug-in started since the last call; called
    // after each frame, it follows them as they happen.
    void follow(const Sim& sim);
    // Notes where something happened, for a label on the picture.
    void mark(Vector3 at, std::string text);
    // Ground staged higher than the map's, such as a porch, drawn with its label.
    void raisedGround(MapArea area, std::string label) {
        raised_.push_back({area, std::move(label)});
    }
    // The label of a prop on the picture; unnamed props show their handle.
    void name(EntityHandle prop, std::string label) { names_[prop] = std::move(label); }
    // The places sitters take along a long prop, each an offset in its frame, drawn as squares.
    void markPlaces(EntityHandle prop, std::vector<Vector3> offsets) {
        places_[prop] = std::move(offsets);
    }
    void writeSvg(const Sim& sim, const std::string& path) const;

  private:
    struct Segment {
        Vector3 from;
        Vector3 to;
        bool capsule = false;
    };
    struct Mark {
        Vector3 at;
        std::string text;
    };
    struct RaisedGround {
        MapArea area;
        std::string label;
    };
    // A directed exit: where the player was when it was aimed, and the point aimed at.
    struct AimedExit {
        Vector3 from;
        Vector3 towards;
    };

    void collectProbes(const Sim& sim);

    std::vector<Vector3> path_;
    std::vector<Segment> probes_;
    std::vector<Vector3> groundAsked_;  // below these points the ground was asked
    std::vector<Vector3> waterAsked_;   // and the water
    std::vector<AimedExit> exits_;
    std::vector<Mark> marks_;
    std::vector<RaisedGround> raised_;
    std::map<EntityHandle, std::string> names_;
    std::map<EntityHandle, std::vector<Vector3>> places_;
    std::size_t traceSeen_ = 0;
};

}  // namespace sim
