/*
 * Draws a top-down SVG map of a scene from the Sim's world and from what was gathered while the
 * scene ran. follow is meant to be called once per frame: it adds the player's position to the
 * path and scans the Sim's call trace from where the last scan stopped, keeping each distinct
 * ground ask, water ask, directed exit and shape-test probe. writeSvg then fits a frame round the
 * path, props, walls, exits and raised ground, places the labels so that none covers another, and
 * writes the layers in a fixed order. Anything written later is drawn over what came before, so
 * labels and the legend lie on top.
 */
#include "sim/ScenePicture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>
#include <utility>

namespace sim {
namespace {

// At 60 px per metre, a box 2 m across is drawn 120 px wide.
constexpr float pixelsPerMetre = 60.0f;
// Added on every side, so the picture reaches 90 px past the outermost thing drawn.
constexpr float margin = 1.5f;  // metres around what is drawn
// Text is drawn 11 px high; a label takes a line of this height and about this much width per
// character, in pixels.
constexpr float lineHeight = 13.0f;
// Only an estimate of the font's average width: a 10-character label is counted as 65 px wide.
constexpr float characterWidth = 6.5f;

// The distance includes height, so two spots 5 cm apart vertically but level otherwise are not the
// same place.
bool samePlace(Vector3 a, Vector3 b) {
    return distanceBetween(a, b) < 0.05f;
}
// Probes this close at both ends are drawn once.
bool sameProbeEnd(Vector3 a, Vector3 b) {
    // Coarser than samePlace, so that repeated probes cast from slightly different spots merge
    // into one line.
    return distanceBetween(a, b) < 0.25f;
}

// World metres to picture pixels: +x to the right, +y up the page.
struct Frame {
    // minX and maxY are the picture's left and top edges in world metres; y is flipped because
    // SVG's y grows downward. With minX = -1.5, a world x of 0.5 maps to (0.5 + 1.5) * 60 = 120
    // px.
    float minX, maxY;
    float x(float worldX) const { return (worldX - minX) * pixelsPerMetre; }
    float y(float worldY) const { return (maxY - worldY) * pixelsPerMetre; }
};

// Escapes only the characters that matter in element text; the output goes between tags, never
// into an attribute.
std::string escape(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '&')
            out += "&amp;";
        else
            out += c;
    }
    return out;
}

// The corners of an upright box, seen from above.
std::vector<Vector3> corners(const UprightBox& box) {
    // The corners are listed in order round the rectangle, so the polygon drawn through them never
    // crosses itself; height is dropped.
    std::vector<Vector3> points;
    for (const auto& [sx, sy] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}) {
        const Vector3 local{box.halfSize.x * static_cast<float>(sx),
                            box.halfSize.y * static_cast<float>(sy), 0.0f};
        const Vector3 turned = rotateByYaw(local, box.yaw);
        points.push_back({box.centre.x + turned.x, box.centre.y + turned.y, 0.0f});
    }
    return points;
}

// Writes "x,y " pairs, the form an SVG points attribute takes; the trailing space does no harm.
std::string polygon(const std::vector<Vector3>& points, const Frame& frame) {
    std::ostringstream out;
    for (const Vector3& p : points)
        out << frame.x(p.x) << ',' << frame.y(p.y) << ' ';
    return out.str();
}

// Labels set one at a time, each moved down a line at a time until it covers none set before it.
class LabelLayout {
  public:
    struct Label {
        float x, y;  // the start of the text's baseline, in pixels
        std::string text;
    };

    // The loop ends because only finitely many labels exist, and moving down one line at a time
    // eventually clears them all; an earlier label never moves.
    void place(float x, float y, std::string text) {
        Label label{x, y, std::move(text)};
        while (std::any_of(labels_.begin(), labels_.end(),
                           [&](const Label& other) { return overlap(label, other); })) {
            label.y += lineHeight;
        }
        labels_.push_back(std::move(label));
    }
    const std::vector<Label>& labels() const { return labels_; }
    // How far right and down the labels reach, in pixels.
    float right() const {
        // Starting at 0 lets an empty layout reach nowhere, so the picture's size then comes from
        // the drawing alone.
        float edge = 0.0f;
        for (const Label& label : labels_)
            edge = std::max(edge, label.x + width(label));
        return edge;
    }
    float bottom() const {
        float edge = 0.0f;
        for (const Label& label : labels_)
            edge = std::max(edge, label.y + lineHeight);
        return edge;
    }

  private:
    static float width(const Label& label) {
        return characterWidth * static_cast<float>(label.text.size());
    }
    static bool overlap(const Label& a, const Label& b) {
        // Two labels collide when their baselines are less than a line apart and their horizontal
        // spans meet. For example, one at x = 0 with 10 characters (65 px wide) and one at x = 60
        // overlap if their baselines are within 13 px.
        return std::abs(a.y - b.y) < lineHeight && a.x < b.x + width(b) && b.x < a.x + width(a);
    }

    std::vector<Label> labels_;
};

// Points attached to a prop that had an earlier point placed otherwise on it: a seat whose
// placement the player's list changed. Each with the point it replaced.
std::vector<std::pair<const ScenarioPoint*, const ScenarioPoint*>> pointsMoved(const World& world) {
    std::vector<std::pair<const ScenarioPoint*, const ScenarioPoint*>> moved;
    const std::vector<ScenarioPoint>& points = world.scenarioPoints();
    // Each point is compared only with the latest earlier point on the same entity; the break
    // stops the search at the first one found.
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Counts before down from i - 1 to 0 without wrapping the unsigned index; when i is 0 the
        // body never runs.
        for (std::size_t before = i; before-- > 0;) {
            if (points[before].entity != points[i].entity) continue;
            // A point counts as moved when its offset shifts by 5 cm or more, or when its heading
            // differs at all.
            const bool elsewhere = !samePlace(points[before].offset, points[i].offset) ||
                                   points[before].heading != points[i].heading;
            if (elsewhere) moved.emplace_back(&points[i], &points[before]);
            break;
        }
    }
    return moved;
}

std::string movedLabel(const ScenarioPoint& point, const ScenarioPoint& replaced) {
    // A message longer than the buffer is cut short by snprintf rather than overrunning it.
    char text[128];
    std::snprintf(text, sizeof text, "point %d attached again: %.2f m up (was %.2f), heading %.0f",
                  point.id, static_cast<double>(point.offset.z),
                  static_cast<double>(replaced.offset.z), static_cast<double>(point.heading));
    return text;
}

// Where an offset in the prop's frame, a scenario point's, is seen from above.
Vector3 spotOn(const Entity& prop, Vector3 offset) {
    // Only the prop's yaw is applied, since the picture is a view from above; its pitch and roll
    // are ignored.
    const Vector3 at = rotateByYaw(offset, prop.yaw());
    return {prop.position.x + at.x, prop.position.y + at.y, 0.0f};
}

}  // namespace

void ScenePicture::follow(const Sim& sim) {
    const Vector3 position = sim.world.player().position;
    // A new path point is added only once the player has moved at least 5 cm, so standing still
    // adds nothing.
    if (path_.empty() || !samePlace(path_.back(), position)) path_.push_back(position);
    collectProbes(sim);
}

void ScenePicture::mark(Vector3 at, std::string text) {
    marks_.push_back({at, std::move(text)});
}

void ScenePicture::collectProbes(const Sim& sim) {
    const auto& trace = sim.trace();
    // A linear search that drops any spot within 5 cm of one already kept.
    const auto noteOnce = [](std::vector<Vector3>& points, Vector3 at) {
        if (std::none_of(points.begin(), points.end(),
                         [&](Vector3 seen) { return samePlace(seen, at); })) {
            points.push_back(at);
        }
    };
    // traceSeen_ persists between calls, so each trace record is read once, however often follow
    // runs.
    for (; traceSeen_ < trace.size(); ++traceSeen_) {
        const CallRecord& call = trace[traceSeen_];
        if (call.hash == native("MISC::GET_GROUND_Z_AND_NORMAL_FOR_3D_COORD")) {
            noteOnce(groundAsked_, call.vec(0));
            continue;
        }
        if (call.hash == native("WATER::TEST_VERTICAL_PROBE_AGAINST_ALL_WATER")) {
            noteOnce(waterAsked_, call.vec(0));
            continue;
        }
        if (call.hash == native("PED::SET_PED_SHOULD_PLAY_DIRECTED_NORMAL_SCENARIO_EXIT")) {
            // The exit's start is where the player stands when the trace is read, not when the
            // call was made; arguments 1 to 3 are the point the exit is aimed at.
            exits_.push_back({sim.world.player().position, call.vec(1)});
            continue;
        }
        const bool capsule = call.hash == native("SHAPETEST::START_SHAPE_TEST_CAPSULE");
        if (!capsule &&
            call.hash != native("SHAPETEST::START_EXPENSIVE_SYNCHRONOUS_SHAPE_TEST_LOS_PROBE")) {
            continue;
        }
        // A shape test's start is in arguments 0 to 2 and its end in 3 to 5.
        const Segment segment{call.vec(0), call.vec(3), capsule};
        // A capsule and a line probe along the same path are both kept, because probes merge only
        // with others of their own kind.
        const bool known = std::any_of(probes_.begin(), probes_.end(), [&](const Segment& s) {
            return s.capsule == capsule && sameProbeEnd(s.from, segment.from) &&
                   sameProbeEnd(s.to, segment.to);
        });
        if (!known) probes_.push_back(segment);
    }
}

void ScenePicture::writeSvg(const Sim& sim, const std::string& path) const {
    const World& world = sim.world;
    // Starting from the extremes lets the first point included set all four bounds.
    float minX = std::numeric_limits<float>::max(), maxX = -minX;
    float minY = minX, maxY = -minX;
    const auto include = [&](Vector3 p) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    };
    for (const Vector3& p : path_)
        include(p);
    for (const auto& [handle, entity] : world.entities()) {
        // Only objects count toward the bounds; the player enters them through the path.
        if (entity.kind == EntityKind::Object) include(entity.position);
    }
    for (const UprightBox& wall : world.walls()) {
        for (const Vector3& corner : corners(wall))
            include(corner);
    }
    for (const AimedExit& exit : exits_)
        include(exit.towards);
    for (const RaisedGround& raised : raised_) {
        include({raised.area.minX, raised.area.minY, 0.0f});
        include({raised.area.maxX, raised.area.maxY, 0.0f});
    }
    // When nothing was included, the bounds stay inverted, so they collapse to the origin and the
    // picture is just the margins.
    if (minX > maxX) minX = maxX = minY = maxY = 0.0f;
    const Frame frame{minX - margin, maxY + margin};

    // The props' names first, then the marks in the order they happened.
    LabelLayout layout;
    // The order of placement decides which labels keep their spot: props' names first, then raised
    // ground, marks, exits and moved points, each pushed below the ones before.
    for (const auto& [handle, entity] : world.entities()) {
        if (entity.kind != EntityKind::Object || !entity.shape) continue;
        layout.place(frame.x(entity.position.x) + 14, frame.y(entity.position.y) + 4,
                     names_.count(handle) ? names_.at(handle) : "prop " + std::to_string(handle));
    }
    for (const RaisedGround& raised : raised_)
        layout.place(frame.x(raised.area.minX) + 6, frame.y(raised.area.minY) - 6, raised.label);
    for (const Mark& mark : marks_)
        layout.place(frame.x(mark.at.x) + 6, frame.y(mark.at.y) - 6, mark.text);
    for (const AimedExit& exit : exits_) {
        layout.place(frame.x(exit.towards.x) + 8, frame.y(exit.towards.y) + 4,
                     "the exit's point, 5 m away");
    }
    const auto moved = pointsMoved(world);
    for (const auto& [point, replaced] : moved) {
        if (const Entity* prop = world.find(point->entity)) {
            const Vector3 spot = spotOn(*prop, point->offset);
            layout.place(frame.x(spot.x) + 12, frame.y(spot.y) + 16, movedLabel(*point, *replaced));
        }
    }
    // The picture is widened or lengthened where a label reaches past what is drawn.
    const float width =
        std::max((maxX - minX + 2 * margin) * pixelsPerMetre, layout.right() + 8.0f);
    // Three lines are kept below the lowest label for the two-line legend.
    const float height =
        std::max((maxY - minY + 2 * margin) * pixelsPerMetre, layout.bottom() + 3 * lineHeight);

    std::ofstream svg(path);
    svg << "<svg xmlns='http://www.w3.org/2000/svg' width='" << width << "' height='" << height
        << "' font-family='sans-serif' font-size='11'>\n"
        // A halo of the background round each letter keeps labels readable over lines.
        << "<style>text { paint-order: stroke; stroke: #f4efe4; stroke-width: 3px; }</style>\n"
        << "<rect width='100%' height='100%' fill='#f4efe4'/>\n";
    // The map's water, interiors and raised ground, clipped to the picture's edges by the viewer.
    const auto area = [&](const MapArea& a, const char* fill, const char* title) {
        // A rectangle's top-left corner is at the area's maxY, because the y axis is flipped.
        svg << "<rect x='" << frame.x(a.minX) << "' y='" << frame.y(a.maxY) << "' width='"
            << (a.maxX - a.minX) * pixelsPerMetre << "' height='"
            << (a.maxY - a.minY) * pixelsPerMetre << "' fill='" << fill << "'><title>" << title
            << "</title></rect>\n";
    };
    for (const Terrain::River& river : world.terrain.rivers())
        area(river.area, "#9cc3e6", "river");
    for (const MapArea& interior : world.terrain.interiors())
        area(interior, "#ddd3c2", "interior");
    for (const RaisedGround& raised : raised_)
        area(raised.area, "#d9c7a3", escape(raised.label).c_str());
    for (const UprightBox& wall : world.walls()) {
        svg << "<polygon points='" << polygon(corners(wall), frame)
            << "' fill='#7a6a58'><title>wall</title></polygon>\n";
    }
    for (const auto& [handle, entity] : world.entities()) {
        if (entity.kind != EntityKind::Object || !entity.shape) continue;
        // Each part from above: a seat's back and arms drawn over its seat.
        for (const UprightBox& part : entity.shape->parts) {
            // Each part's centre is turned into world position by the prop's yaw, and its own yaw
            // is added to the prop's.
            UprightBox placed = part;
            placed.centre = spotOn(entity, part.centre);
            placed.yaw += entity.yaw();
            svg << "<polygon points='" << polygon(corners(placed), frame)
                << "' fill='#c9a66b' stroke='#5b4526'/>\n";
        }
    }
    for (const Segment& probe : probes_) {
        svg << "<line x1='" << frame.x(probe.from.x) << "' y1='" << frame.y(probe.from.y)
            << "' x2='" << frame.x(probe.to.x) << "' y2='" << frame.y(probe.to.y) << "' stroke='"
            << (probe.capsule ? "#3b7dd8" : "#d8543b") << "' stroke-opacity='0.6' stroke-width='"
            << (probe.capsule ? 3 : 1.5) << "'/>\n";
    }
    // The ground asked below a point: a cross; the water: a ring.
    for (const Vector3& at : groundAsked_) {
        const float x = frame.x(at.x), y = frame.y(at.y);
        svg << "<path d='M" << x - 4 << ',' << y - 4 << " l8,8 m0,-8 l-8,8' stroke='#8a5a14' "
            << "stroke-width='1.5'><title>ground asked</title></path>\n";
    }
    for (const Vector3& at : waterAsked_) {
        svg << "<circle cx='" << frame.x(at.x) << "' cy='" << frame.y(at.y)
            << "' r='7' fill='none' stroke='#1f6fb5' stroke-width='1.5'><title>water asked"
            << "</title></circle>\n";
    }
    for (const AimedExit& exit : exits_) {
        svg << "<line x1='" << frame.x(exit.from.x) << "' y1='" << frame.y(exit.from.y) << "' x2='"
            << frame.x(exit.towards.x) << "' y2='" << frame.y(exit.towards.y)
            << "' stroke='#2e9e5b' stroke-width='1.5' stroke-dasharray='2 3'/>\n"
            << "<path d='M" << frame.x(exit.towards.x) - 6 << ',' << frame.y(exit.towards.y) - 6
            << " l12,12 m0,-12 l-12,12' stroke='#2e9e5b' stroke-width='2.5'><title>directed "
            << "exit's point</title></path>\n";
    }
    for (const auto& [handle, offsets] : places_) {
        const Entity* prop = world.find(handle);
        if (!prop) continue;
        for (std::size_t place = 0; place < offsets.size(); ++place) {
            const Vector3 spot = spotOn(*prop, offsets[place]);
            // An 18 px square centred on the place; the place numbers shown in the title start at
            // 1.
            svg << "<rect x='" << frame.x(spot.x) - 9 << "' y='" << frame.y(spot.y) - 9
                << "' width='18' height='18' fill='none' stroke='#7b4ea3' stroke-width='2'>"
                << "<title>place " << place + 1 << " of " << offsets.size() << "</title></rect>\n";
        }
    }
    // The path is drawn after the areas, props, probes and places, so its dashes show over them.
    svg << "<polyline fill='none' stroke='#222' stroke-width='2' stroke-dasharray='4 3' points='"
        << polygon(path_, frame) << "'/>\n";
    for (const ScenarioPoint& point : world.scenarioPoints()) {
        // A point with entity 0 stands on its own; a point whose prop no longer exists is skipped.
        const Entity* prop = point.entity != 0 ? world.find(point.entity) : nullptr;
        if (point.entity != 0 && !prop) continue;
        // A point of its own, on the ground, is at its offset in the world.
        const Vector3 spot = prop ? spotOn(*prop, point.offset) : point.offset;
        svg << "<circle cx='" << frame.x(spot.x) << "' cy='" << frame.y(spot.y)
            << "' r='6' fill='#2e9e5b'><title>scenario point " << point.id << ", " << point.offset.z
            << " m up</title></circle>\n";
    }
    // A ring round a point attached again where the player's list moved it.
    for (const auto& [point, replaced] : moved) {
        // The ring is drawn larger than a point's circle, so it surrounds the point drawn just
        // before it.
        const Entity* prop = world.find(point->entity);
        if (!prop) continue;
        const Vector3 spot = spotOn(*prop, point->offset);
        svg << "<circle cx='" << frame.x(spot.x) << "' cy='" << frame.y(spot.y)
            << "' r='10' fill='none' stroke='#2e9e5b' stroke-width='2'/>\n";
    }
    for (const Mark& mark : marks_) {
        svg << "<circle cx='" << frame.x(mark.at.x) << "' cy='" << frame.y(mark.at.y)
            << "' r='3' fill='#222'/>\n";
    }
    for (const LabelLayout::Label& label : layout.labels()) {
        svg << "<text x='" << label.x << "' y='" << label.y << "'>" << escape(label.text)
            << "</text>\n";
    }
    // The legend's two lines sit at the bottom, in the space the height reserved below the labels.
    svg << "<text x='8' y='" << height - 8 - lineHeight
        << "'>dashed: the player's path; blue: seat probes; red: line probes (a wall's or a "
           "rail's, the legs', a ledge's and the way up's); green: scenario points, ringed when "
           "attached again "
           "elsewhere;</text>\n<text x='8' y='"
        << height - 8
        << "'>purple squares: a long seat's places; brown crosses: ground asked below a point; "
           "blue rings: water asked; green cross: the point an exit is aimed at</text>\n</svg>\n";
}

}  // namespace sim
