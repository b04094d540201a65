// The sweep's rows: one for every command of the Triangles menu that changes or measures a mesh
// and for every mesh tool of the add-in, each with the answers it is given as functions of the
// mesh at hand (lengths from its box diagonal or mean edge, points at its box centre), the
// entities it is given beside the mesh, and its promise: what it may change and by how much.
// Commands that neither change nor measure a mesh are listed with the reason they have no row.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace sweep {

// What a row's answers are made from: the mesh as it was read.
struct sMeshFacts {
    std::array<double, 3> lo{}, hi{}, centre{};
    double diagonal = 0;
    double meanEdge = 0;
    int triangles = 0;
    int boundaryEdges = 0;
    std::array<double, 3> loopCentre{}; // the centre of the longest boundary loop; the box centre if none
};

// Entities made beside the mesh before the command runs, all selected with it.
enum eInput : unsigned {
    kVectorUp = 1,      // a vector at the box centre along +Z
    kCopy = 2,          // a copy of the mesh, shrunk by 2% about the box centre
    kRing = 4,          // a ring of 48 points round the box centre, a third of the way up the box
    kSecondRing = 8,    // a second ring, a third of the way down from the top
    kShrunkPoints = 16, // the mesh's points drawn 3% towards the box centre, as one point set
    kShiftedCopy = 32,  // a copy of the mesh moved by a tenth of the diagonal along +X
    kLoopPoint = 64,    // a point set of one point at the centre of the longest boundary loop
    kVectorSide = 128,  // a second vector at the box centre along +X
    kPinProfile = 256,  // half a pin's outline in the plane x-z through the box centre, as the pin
                        // tools take one: a flat top from the vertical through the centre out to
                        // a twentieth of the diagonal (5 at most), then down a sixth of that
};

// What the command promises of the meshes it changes or makes.
enum class ePromise {
    Measures,  // the mesh stays as it was, bit for bit; any result is no mesh or is sound
    Sound,     // every changed or new mesh sound: no new non-manifold, misoriented, duplicate or
               // degenerate triangle, no new crossing pair, its own Full check clean
    Surface,   // sound, and every corner within `tolerance` of the diagonal from the input surface
    NoTurning, // sound, and no face turned over against the input surface
    // Sound, and no face turned over against the face it was, for commands that move points and
    // keep the triangles: a face that moves across a sharp edge or most of the way through a thin
    // wall comes nearer another face of the input than its own, which says nothing of its side.
    // A result with other triangles is judged as NoTurning.
    KeepsSides,
};

// A command run before the row's own, on the same selection, to give it what it reads (marks,
// error values); it must leave every mesh as it was.
struct sStep {
    std::string command;
    std::vector<std::string> answers;
};

struct sSweepRow {
    std::string id;      // the command's name, with a variant after ":" where it has more rows
    std::string command; // the command table's name
    std::function<std::vector<std::string>(const sMeshFacts&)> answers;
    unsigned inputs = 0;
    ePromise promise = ePromise::Sound;
    double tolerance = 0; // Surface: of the diagonal
    std::vector<sStep> before;
};

const std::vector<sSweepRow>& SweepRows();

// Commands of the Triangles menu and the add-in with no row, each with the reason.
struct sNoRow {
    const char* command;
    const char* reason;
};
const std::vector<sNoRow>& CommandsWithoutRow();

// The branch that mends a broken cell of the row, for a regenerated list of broken cells.
std::string OwnerOf(const std::string& rowId);

} // namespace sweep
