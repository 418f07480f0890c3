/*
 * Finds contacts between boxes and capsules, and where rays hit them. findContact first rejects
 * pairs whose bounding spheres are too far apart, then findContactNear picks the test for the two
 * kinds. The contact normal points from b towards a, and depth is the overlap, negative for a gap
 * of at most `margin`. The box tests share BoxesInFrame, one to build a contact and one to answer
 * yes or no. No state is kept between calls, and a test that returns false leaves its outputs
 * unwritten.
 */
#include "platform/physics/ShapeGeometry.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {

// Mostly compared with squared lengths, where it stands for a length of 1e-6.
constexpr float kTiny = 1e-12f;
constexpr float kVertical = 0.7f;  // |normal.y| above this counts as a vertical separation

// Projects p onto the line and clamps to the ends. A segment without length, as in a capsule that
// is just a sphere, returns a instead of dividing by zero.
Vec3 closestOnSegment(Vec3 a, Vec3 b, Vec3 p) {
    const Vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    if (len2 < kTiny) return a;
    return a + ab * std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f);
}

// Closest points of segments p1-q1 and p2-q2.
void closestSegmentPoints(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2, Vec3& c1, Vec3& c2) {
    // s and t are the positions of the closest points along each segment, 0 at p and 1 at q. A
    // segment with no length keeps its parameter at 0.
    const Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s = 0.f, t = 0.f;
    if (a <= kTiny && e <= kTiny) {
    } else if (a <= kTiny) {
        t = std::clamp(f / e, 0.f, 1.f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= kTiny) {
            s = std::clamp(-c / a, 0.f, 1.f);
        } else {
            const float b = glm::dot(d1, d2);
            const float denom = a * e - b * b;
            // denom nears zero for parallel segments, where many s are equally good; 0 is taken
            // and t is fitted to it below.
            s = denom > kTiny ? std::clamp((b * f - c * e) / denom, 0.f, 1.f) : 0.f;
            // The best t for this s may lie past an end of the second segment; it is then clamped
            // and s is worked out again for that end. For (0,0,0)-(2,0,0) and (3,1,0)-(3,3,0), s
            // is clamped from 1.5 to 1, t comes out as -0.5 and becomes 0, and s stays 1.
            t = (b * s + f) / e;
            if (t < 0.f) {
                t = 0.f;
                s = std::clamp(-c / a, 0.f, 1.f);
            } else if (t > 1.f) {
                t = 1.f;
                s = std::clamp((b - c) / a, 0.f, 1.f);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}

Vec3 anyPerpendicular(Vec3 v) {
    const Vec3 other = std::abs(v.y) < 0.9f ? kVecUp : kVecRight;
    const Vec3 c = glm::cross(v, other);
    const float len = glm::length(c);
    return len > 1e-6f ? c / len : kVecUp;
}

// Treats each capsule as a segment with a radius, so the contact depends only on the closest
// points of the two segments.
bool capsuleCapsule(const ShapeGeometry& a, const ShapeGeometry& b, float margin, ShapeContact& out) {
    Vec3 ca, cb;
    closestSegmentPoints(a.center - a.halfSegment, a.center + a.halfSegment, b.center - b.halfSegment,
                         b.center + b.halfSegment, ca, cb);
    const Vec3 d = ca - cb;
    const float dist = glm::length(d);
    const float depth = a.radius + b.radius - dist;
    if (depth < -margin) return false;
    Vec3 n;
    if (dist > 1e-6f) {
        n = d / dist;
    } else {
        // The segments meet, so their closest points give no direction; the line between the
        // centres is tried instead.
        const Vec3 centers = a.center - b.center;
        const float len = glm::length(centers);
        n = len > 1e-6f ? centers / len : anyPerpendicular(b.halfSegment);
    }
    out.normal = n;
    out.depth = depth;
    // Halfway through the overlap: with both radii 0.5 and a distance of 0.8, depth is 0.2 and the
    // point lies 0.4 from either segment.
    out.point = cb + n * (b.radius - depth * 0.5f);
    return true;
}

// p is in the box's own frame, centred on the box. Clamping leaves an inside point unchanged, so
// its distance is 0.
float distanceSqToBox(Vec3 p, Vec3 half) {
    const Vec3 d = p - glm::clamp(p, -half, half);
    return glm::dot(d, d);
}

// Parameter in [0, 1] of the point of segment a-b nearest to the box (the distance is convex along the segment).
float nearestParameter(Vec3 a, Vec3 b, Vec3 half) {
    const Vec3 ab = b - a;
    if (glm::dot(ab, ab) < kTiny) return 0.f;
    auto f = [&](float t) { return distanceSqToBox(a + ab * t, half); };
    // Golden section search: with this ratio one of the two samples can be reused in each round,
    // so a round costs one new distance. The interval shrinks to about 0.618 of its length each
    // time, to some 4e-9 after 40 rounds.
    constexpr float g = 0.381966011f;
    float lo = 0.f, hi = 1.f;
    float x1 = lo + g * (hi - lo), x2 = hi - g * (hi - lo);
    float f1 = f(x1), f2 = f(x2);
    for (int i = 0; i < 40; ++i) {
        if (f1 < f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = lo + g * (hi - lo);
            f1 = f(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = hi - g * (hi - lo);
            f2 = f(x2);
        }
    }
    float best = 0.5f * (lo + hi), bestValue = f(best);
    // The search only closes in on the ends, so they are tried as well; a minimum at an end then
    // gives exactly 0 or 1.
    for (float end : {0.f, 1.f})
        if (float v = f(end); v < bestValue) best = end, bestValue = v;
    return best;
}

// Contact of a capsule with a box; the normal pushes the capsule away from the box.
bool boxCapsule(const ShapeGeometry& box, const ShapeGeometry& cap, float margin, ShapeContact& out) {
    // The axes are orthonormal, so the transpose is the inverse. a and b are the capsule's segment
    // ends in the box's frame.
    const glm::mat3 inv = glm::transpose(box.axes);
    const Vec3 h = box.halfExtents;
    const Vec3 a = inv * (cap.center - cap.halfSegment - box.center);
    const Vec3 b = inv * (cap.center + cap.halfSegment - box.center);
    const float t = nearestParameter(a, b, h);
    const Vec3 p = a + (b - a) * t;
    const Vec3 q = glm::clamp(p, -h, h);
    const float dist = glm::length(p - q);
    // The segment stays outside the box, so the capsule acts like a sphere at p, pushed away from
    // the nearest box point q.
    if (dist > 1e-6f) {
        const float depth = cap.radius - dist;
        if (depth < -margin) return false;
        out.normal = box.axes * ((p - q) / dist);
        out.depth = depth;
        out.point = box.center + box.axes * q;
        return true;
    }
    // The segment reaches into the box: push out through the face that needs the least travel.
    float best = std::numeric_limits<float>::max(), bestVertical = best;
    int bestAxis = 1, verticalAxis = 1;
    float bestSign = 1.f, verticalSign = 1.f;
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {1.f, -1.f}) {
            // The end lying deeper behind this face must clear it by the full radius: with a half
            // extent of 1, a radius of 0.5 and ends at 0.2 and 0.8, the push is 1 + 0.5 - 0.2 =
            // 1.3.
            const float push = h[axis] + cap.radius - std::min(sign * a[axis], sign * b[axis]);
            if (push < best) best = push, bestAxis = axis, bestSign = sign;
            if (std::abs(box.axes[axis].y) > kVertical && push < bestVertical)
                bestVertical = push, verticalAxis = axis, verticalSign = sign;
        }
    // A near-vertical push wins even if it is up to kPreferVerticalSlack longer than the shortest.
    // When the box has no axis steep enough, bestVertical is still the largest float and this
    // fails.
    if (bestVertical <= best + kPreferVerticalSlack) {
        best = bestVertical;
        bestAxis = verticalAxis;
        bestSign = verticalSign;
    }
    Vec3 local(0.f);
    local[bestAxis] = bestSign;
    // The end that set the push distance, clamped to the box and then moved onto the chosen face,
    // gives the contact point.
    Vec3 end = bestSign * a[bestAxis] < bestSign * b[bestAxis] ? a : b;
    Vec3 onFace = glm::clamp(end, -h, h);
    onFace[bestAxis] = bestSign * h[bestAxis];
    out.normal = box.axes * local;
    out.depth = best;
    out.point = box.center + box.axes * onFace;
    return true;
}

// Box b in the frame of box a (see Ericson, Real-Time Collision Detection, 4.4): r[i][j] = A_i . B_j, absR the
// same made absolute with a little added against parallel edges, t the centres' offset along a's axes. The
// overlaps along the separating axes: a's faces, b's faces, and the crossings of a's edge i with b's edge j
// (times the crossing's length, at most 1); `along` is the centres' offset on the axis.
struct BoxesInFrame {
    float r[3][3], absR[3][3], t[3];
    Vec3 ea, eb;
    BoxesInFrame(const ShapeGeometry& a, const ShapeGeometry& b) : ea(a.halfExtents), eb(b.halfExtents) {
        const glm::mat3& A = a.axes;
        const glm::mat3& B = b.axes;
#pragma GCC unroll 3
        for (int i = 0; i < 3; ++i)
#pragma GCC unroll 3
            for (int j = 0; j < 3; ++j) {
                r[i][j] = glm::dot(A[i], B[j]);
                absR[i][j] = std::abs(r[i][j]) + 1e-6f;
            }
        const Vec3 d = a.center - b.center;
        for (int i = 0; i < 3; ++i) t[i] = glm::dot(d, A[i]);
    }
    // Both half sizes projected on the axis, less the distance between the centres: aligned boxes
    // of half extent 1 whose centres are 1.5 apart overlap by about 0.5. Negative means a gap.
    float overFaceOfA(int i) const {
        return ea[i] + eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2] - std::abs(t[i]);
    }
    float alongFaceOfB(int j) const { return t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]; }
    float overFaceOfB(int j, float along) const {
        return ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j] + eb[j] - std::abs(along);
    }
    // The centres' offset dotted with A_i x B_j. In a's frame that cross product has no component
    // along i, so two terms are enough.
    float alongEdges(int i, int j) const {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        return t[i2] * r[i1][j] - t[i1] * r[i2][j];
    }
    float overEdges(int i, int j, float along) const {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3, j1 = (j + 1) % 3, j2 = (j + 2) % 3;
        // An edge direction is perpendicular to its own cross product, so a's extent i and b's
        // extent j add nothing to the projected sizes.
        const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
        const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
        return ra + rb - std::abs(along);
    }
    // The length of A_i x B_j; below 1e-3 the edges are parallel and the face axes cover that direction.
    float edgesLength(int i, int j) const { return std::sqrt(std::max(0.f, 1.f - r[i][j] * r[i][j])); }
};

// Separating axis test between boxes, worked in the frame of a (see Ericson, Real-Time Collision Detection, 4.4).
// Axes 0-2 are a's faces, 3-5 b's faces, 6-14 the crossings of a's edge i with b's edge j (6 + 3i + j).
bool boxBox(const ShapeGeometry& a, const ShapeGeometry& b, float margin, ShapeContact& out) {
    const glm::mat3& A = a.axes;
    const glm::mat3& B = b.axes;
    const Vec3 ea = a.halfExtents;
    const BoxesInFrame f(a, b);

    constexpr float kNone = std::numeric_limits<float>::max();
    // bestScore is what the axes compete on and best is the real overlap; they differ by 1e-3 once
    // an edge axis has won.
    float best = kNone, bestScore = kNone, bestVertical = kNone, bestLength = 1.f;
    int bestAxis = -1, verticalAxis = -1;
    bool bestFlip = false, verticalFlip = false;  // the axis is turned away from a
    const auto considerFace = [&](float overlap, int axis, float yOfAxis, float along) {
        // The strict comparison keeps the earlier axis on a tie, so a's faces come before b's.
        if (overlap < bestScore) bestScore = best = overlap, bestAxis = axis, bestFlip = !(along >= 0.f);
        if (std::abs(yOfAxis) > kVertical && overlap < bestVertical)
            bestVertical = overlap, verticalAxis = axis, verticalFlip = !(along >= 0.f);
    };
#pragma GCC unroll 3
    for (int i = 0; i < 3; ++i) {
        const float overlap = f.overFaceOfA(i);
        // One axis with a gap wider than margin proves the boxes apart. A smaller gap goes on as a
        // negative overlap, so boxes that nearly touch still get a contact.
        if (overlap < -margin) return false;
        considerFace(overlap, i, A[i].y, f.t[i]);
    }
#pragma GCC unroll 3
    for (int j = 0; j < 3; ++j) {
        const float along = f.alongFaceOfB(j);
        const float overlap = f.overFaceOfB(j, along);
        if (overlap < -margin) return false;
        considerFace(overlap, 3 + j, B[j].y, along);
    }
#pragma GCC unroll 3
    for (int i = 0; i < 3; ++i) {
#pragma GCC unroll 3
        for (int j = 0; j < 3; ++j) {
            const float along = f.alongEdges(i, j);
            const float raw = f.overEdges(i, j, along);
            // length is at most 1, so dividing can only enlarge a non-negative raw, and the square
            // root is saved. A negative raw must go on, since its real gap is wider: -0.005 at
            // length 0.5 is a gap of 0.01.
            if (raw >= 0.f && raw >= bestScore) continue;  // neither separates nor beats the best
            const float length = f.edgesLength(i, j);
            if (length < 1e-3f) continue;
            const float overlap = raw / length;
            if (overlap < -margin) return false;
            // Edge axes must be clearly better than the face axes to be taken: faces give steadier contacts.
            if (overlap + 1e-3f < bestScore)
                bestScore = overlap + 1e-3f, best = overlap, bestAxis = 6 + 3 * i + j, bestLength = length,
                bestFlip = !(along >= 0.f);
        }
    }
    const auto normalOf = [&](int axis, bool flip) {
        // The crossing of two unit edges is not itself of unit length, hence the division by the
        // length stored with the best axis.
        Vec3 n = axis < 0   ? kVecUp
                 : axis < 3 ? A[axis]
                 : axis < 6 ? B[axis - 3]
                            : glm::cross(A[(axis - 6) / 3], B[(axis - 6) % 3]) / bestLength;
        return axis >= 0 && flip ? -n : n;
    };
    Vec3 bestNormal = normalOf(bestAxis, bestFlip);
    // Only boxes that overlap may switch to a vertical normal; across a gap, the axis that shows
    // the gap has to stay.
    if (best > 0.f && std::abs(bestNormal.y) <= kVertical && bestVertical <= best + kPreferVerticalSlack) {
        best = bestVertical;
        bestNormal = normalOf(verticalAxis, verticalFlip);
    }
    out.normal = bestNormal;
    out.depth = best;
    // Midway through the overlap, below a's centre: the middle of a face resting on b.
    const float reachA = ea[0] * std::abs(glm::dot(A[0], bestNormal)) + ea[1] * std::abs(glm::dot(A[1], bestNormal)) +
                         ea[2] * std::abs(glm::dot(A[2], bestNormal));
    // With a reach of 1 and an overlap of 0.2, the point lies 0.9 from a's centre, between b's
    // surface at 0.8 and a's at 1.
    out.point = a.center - bestNormal * (reachA - best * 0.5f);
    return true;
}

// The separating axis test of boxBox without the contact: the boxes overlap when no axis leaves a gap or only a
// touch between them.
bool boxesOverlap(const ShapeGeometry& a, const ShapeGeometry& b) {
    const BoxesInFrame f(a, b);
#pragma GCC unroll 3
    for (int i = 0; i < 3; ++i)
        if (f.overFaceOfA(i) <= 0.f) return false;
#pragma GCC unroll 3
    for (int j = 0; j < 3; ++j)
        if (f.overFaceOfB(j, f.alongFaceOfB(j)) <= 0.f) return false;
#pragma GCC unroll 3
    for (int i = 0; i < 3; ++i)
#pragma GCC unroll 3
        for (int j = 0; j < 3; ++j)
            if (f.overEdges(i, j, f.alongEdges(i, j)) <= 0.f && f.edgesLength(i, j) >= 1e-3f) return false;
    return true;
}

// Needs dir of unit length, as the quadratic takes its leading factor to be 1. Only the first
// crossing counts, so an origin inside the sphere gives a negative t and no hit. From (-3,0,0)
// along +x, a unit sphere at the origin has b = -3, c = 8, disc = 1 and t = 2.
bool raySphere(Vec3 center, float radius, Vec3 origin, Vec3 dir, float& t) {
    const Vec3 m = origin - center;
    const float b = glm::dot(m, dir);
    const float c = glm::dot(m, m) - radius * radius;
    const float disc = b * b - c;
    if (disc < 0.f) return false;
    t = -b - std::sqrt(disc);
    return t >= 0.f;
}

}  // namespace

// Half sizes of the world-aligned box around the shape. Each box axis adds its absolute share: a
// cube of half extent 1 turned 45 degrees about y reaches 0.707 + 0.707 = 1.414 along x.
Vec3 ShapeGeometry::extents() const {
    if (kind == Kind::Capsule) return glm::abs(halfSegment) + Vec3(radius);
    const glm::mat3& m = axes;
    const Vec3 h = halfExtents;
    return {std::abs(m[0].x) * h.x + std::abs(m[1].x) * h.y + std::abs(m[2].x) * h.z,
            std::abs(m[0].y) * h.x + std::abs(m[1].y) * h.y + std::abs(m[2].y) * h.z,
            std::abs(m[0].z) * h.x + std::abs(m[1].z) * h.y + std::abs(m[2].z) * h.z};
}

// Distance from the centre to the farthest point, a corner or a capsule tip; turning the shape
// does not change it.
float ShapeGeometry::boundingRadius() const {
    return kind == Kind::Box ? glm::length(halfExtents) : glm::length(halfSegment) + radius;
}

// Radius of the largest sphere around the centre that fits inside the shape.
float ShapeGeometry::innerRadius() const {
    return kind == Kind::Box ? std::min({halfExtents.x, halfExtents.y, halfExtents.z}) : radius;
}

// The surface counts as inside, so a ray that starts exactly on it gets no hit from raycastShape.
bool ShapeGeometry::contains(Vec3 p) const {
    if (kind == Kind::Capsule) {
        const Vec3 c = closestOnSegment(center - halfSegment, center + halfSegment, p);
        return glm::dot(p - c, p - c) <= radius * radius;
    }
    const Vec3 local = glm::abs(glm::transpose(axes) * (p - center));
    return local.x <= halfExtents.x && local.y <= halfExtents.y && local.z <= halfExtents.z;
}

// The margin is part of the reach, so shapes that are only close are not rejected early. Comparing
// squares avoids a square root.
bool findContact(const ShapeGeometry& a, const ShapeGeometry& b, float margin, ShapeContact& out) {
    const float reach = a.boundingRadius() + b.boundingRadius() + margin;
    const Vec3 apart = a.center - b.center;
    if (glm::dot(apart, apart) > reach * reach) return false;
    return findContactNear(a, b, margin, out);
}

bool findContactNear(const ShapeGeometry& a, const ShapeGeometry& b, float margin, ShapeContact& out) {
    using Kind = ShapeGeometry::Kind;
    if (a.kind == Kind::Box && b.kind == Kind::Box) return boxBox(a, b, margin, out);
    if (a.kind == Kind::Capsule && b.kind == Kind::Capsule) return capsuleCapsule(a, b, margin, out);
    // boxCapsule's normal pushes the capsule, which is a here, so it already points towards a. In
    // the other order below it has to be turned round.
    if (a.kind == Kind::Capsule) return boxCapsule(b, a, margin, out);
    if (!boxCapsule(a, b, margin, out)) return false;
    out.normal = -out.normal;
    return true;
}

bool shapesOverlap(const ShapeGeometry& a, const ShapeGeometry& b) {
    if (a.kind == ShapeGeometry::Kind::Box && b.kind == ShapeGeometry::Kind::Box) return boxesOverlap(a, b);
    ShapeContact contact;
    // With a margin of 0, shapes that just touch still yield a contact of depth 0; the depth check
    // leaves them out, as boxesOverlap does.
    return findContactNear(a, b, 0.f, contact) && contact.depth > 0.f;
}

// dir must be of unit length for the capsule's end spheres, and for distance to be a true length.
bool raycastShape(const ShapeGeometry& shape, Vec3 origin, Vec3 dir, float maxDistance, float& distance, Vec3& normal) {
    if (shape.contains(origin)) return false;
    if (shape.kind == ShapeGeometry::Kind::Box) {
        const glm::mat3 inv = glm::transpose(shape.axes);
        const Vec3 o = inv * (origin - shape.center), d = inv * dir, h = shape.halfExtents;
        // Narrows the stretch of the ray that lies between each pair of faces. From (-3,0,0) along
        // +x, a box of half extent 1 gives enter = 2 and leave = 4. Starting leave at maxDistance
        // rejects boxes that are too far away.
        float enter = 0.f, leave = maxDistance;
        int enterAxis = -1;
        for (int i = 0; i < 3; ++i) {
            // A ray parallel to these faces either misses the box for good or is not limited by
            // them; dividing by d[i] would be meaningless.
            if (std::abs(d[i]) < kTiny) {
                if (std::abs(o[i]) > h[i]) return false;
                continue;
            }
            float t1 = (-h[i] - o[i]) / d[i], t2 = (h[i] - o[i]) / d[i];
            if (t1 > t2) std::swap(t1, t2);
            if (t1 > enter) enter = t1, enterAxis = i;
            leave = std::min(leave, t2);
            if (enter > leave) return false;
        }
        if (enterAxis < 0) return false;
        Vec3 local(0.f);
        // The face that was entered looks against the ray's direction.
        local[enterAxis] = d[enterAxis] > 0.f ? -1.f : 1.f;
        distance = enter;
        normal = shape.axes * local;
        return true;
    }
    // A capsule is two end spheres and the cylinder between them; the nearest hit on the three is
    // the hit on the whole.
    const Vec3 a = shape.center - shape.halfSegment, b = shape.center + shape.halfSegment;
    float best = std::numeric_limits<float>::max();
    Vec3 bestAxisPoint(0.f);
    for (Vec3 end : {a, b}) {
        float t;
        if (raySphere(end, shape.radius, origin, dir, t) && t < best) best = t, bestAxisPoint = end;
    }
    const Vec3 ab = b - a;
    const float len = glm::length(ab);
    if (len > 1e-6f) {
        const Vec3 u = ab / len, w = origin - a;
        // Removing the parts along the axis turns the cylinder into a circle, leaving a quadratic
        // in t.
        const Vec3 dPerp = dir - u * glm::dot(dir, u), wPerp = w - u * glm::dot(w, u);
        const float qa = glm::dot(dPerp, dPerp), qb = 2.f * glm::dot(dPerp, wPerp);
        const float qc = glm::dot(wPerp, wPerp) - shape.radius * shape.radius;
        const float disc = qb * qb - 4.f * qa * qc;
        // When qa is tiny the ray runs along the axis and cannot meet the cylinder's side from
        // outside; the end spheres decide.
        if (qa > kTiny && disc >= 0.f) {
            const float t = (-qb - std::sqrt(disc)) / (2.f * qa);
            // Place of the hit along the axis, from a. Outside 0 to len the endless cylinder was
            // hit beyond the capsule's straight part.
            const float s = glm::dot(w + dir * t, u);
            if (t >= 0.f && s >= 0.f && s <= len && t < best) best = t, bestAxisPoint = a + u * s;
        }
    }
    if (best > maxDistance) return false;
    distance = best;
    // bestAxisPoint is the point of the core segment beneath the hit, so the normal runs straight
    // out from it.
    normal = glm::normalize(origin + dir * best - bestAxisPoint);
    return true;
}

}  // namespace engine
