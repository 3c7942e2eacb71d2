// The game's shape tests: a line or a swept sphere (a capsule) through the world, hitting the
// walls (flag 1), the peds (flag 4) and the props (flag 16) and reporting the first contact.

#include "sim/World.h"

#include <limits>

namespace sim {
namespace {

// A ped's body as probes meet it: a box from its feet up, turned with it.
constexpr float pedWidth = 0.5f;   // metres
constexpr float pedHeight = 1.8f;  // metres

UprightBox pedBody(const Entity& ped) {
    const float feet = ped.position.z - pedRootHeight;
    return UprightBox{{ped.position.x, ped.position.y, feet + pedHeight / 2.0f},
                      {pedWidth / 2.0f, pedWidth / 2.0f, pedHeight / 2.0f},
                      ped.yaw()};
}

// A part of a prop's solid moved to where the prop stands and turned with it.
UprightBox placedPart(const Entity& prop, const UprightBox& part) {
    const Vector3 offset = rotateByYaw(part.centre, prop.yaw());
    return UprightBox{
        {prop.position.x + offset.x, prop.position.y + offset.y, prop.position.z + offset.z},
        part.halfSize,
        part.yaw + prop.yaw()};
}

// The first contact of the sweep with a part of the prop's solid, in world axes. An upright
// prop's part is moved and turned into the world; for a tilted prop the sweep is taken into the
// prop's own frame instead, where its parts stand upright, and the contact brought back.
std::optional<Contact> sweepPart(Vector3 start, Vector3 end, float radius, const Entity& prop,
                                 const UprightBox& part) {
    if (prop.rotation.x == 0.0f && prop.rotation.y == 0.0f)
        return sweepSphere(start, end, radius, placedPart(prop, part));
    const Vector3 at = prop.position;
    const auto local = [&](Vector3 point) {
        return unrotateByRotation({point.x - at.x, point.y - at.y, point.z - at.z}, prop.rotation);
    };
    std::optional<Contact> contact = sweepSphere(local(start), local(end), radius, part);
    if (contact) {
        const Vector3 point = rotateByRotation(contact->point, prop.rotation);
        contact->point = {at.x + point.x, at.y + point.y, at.z + point.z};
        contact->normal = rotateByRotation(contact->normal, prop.rotation);
    }
    return contact;
}

}  // namespace

ShapeTestResult World::probe(Vector3 start, Vector3 end, float radius, int flags,
                             EntityHandle ignore) const {
    std::optional<Contact> first;
    float firstReach = 0.0f;
    EntityHandle firstEntity = 0;
    // The earliest contact wins; of contacts at the same moment (a sweep that starts touching
    // several solids), the one nearest the sweep's centre.
    const auto consider = [&](const std::optional<Contact>& contact, EntityHandle entity) {
        if (!contact) return;
        const Vector3 centre{start.x + (end.x - start.x) * contact->fraction,
                             start.y + (end.y - start.y) * contact->fraction,
                             start.z + (end.z - start.z) * contact->fraction};
        const float reach = distanceBetween(centre, contact->point);
        if (!first || contact->fraction < first->fraction ||
            (contact->fraction == first->fraction && reach < firstReach)) {
            first = contact;
            firstReach = reach;
            firstEntity = entity;
        }
    };
    if (flags & probeMap) {
        for (const UprightBox& wall : walls_)
            consider(sweepSphere(start, end, radius, wall), 0);
    }
    if (flags & probePeds) {
        for (const auto& [handle, entity] : entities_) {
            if (entity.kind == EntityKind::Ped && handle != ignore)
                consider(sweepSphere(start, end, radius, pedBody(entity)), handle);
        }
    }
    if (flags & probeObjects) {
        for (const auto& [handle, entity] : entities_) {
            if (entity.kind != EntityKind::Object || !entity.shape || handle == ignore) continue;
            for (const UprightBox& part : entity.shape->parts)
                consider(sweepPart(start, end, radius, entity, part), handle);
        }
    }
    if (!first) return {};
    return {true, first->point, first->normal, firstEntity};
}

int World::startShapeTest(Vector3 start, Vector3 end, float radius, int flags, EntityHandle ignore,
                          int pendingFrames) {
    for (PendingShapeTest& test : shapeTests_) {
        if (test.handle != 0) continue;
        test = {nextShapeTest_, pendingFrames, probe(start, end, radius, flags, ignore)};
        nextShapeTest_ = nextShapeTest_ == std::numeric_limits<int>::max() ? 1 : nextShapeTest_ + 1;
        return test.handle;
    }
    warn("shape test pool exhausted: results started but never read");
    return 0;
}

ShapeTestStatus World::takeShapeTestResult(int handle, ShapeTestResult& result) {
    for (PendingShapeTest& test : shapeTests_) {
        if (handle == 0 || test.handle != handle) continue;
        if (test.framesLeft > 0) return ShapeTestStatus::Pending;
        result = test.result;
        test = {};
        return ShapeTestStatus::Ready;
    }
    return ShapeTestStatus::Unknown;
}

}  // namespace sim
