// The PWM volume sub-test's move file: a text file of lines split at commas,
// each token trimmed. "Move,x,y,z" moves X, Y and Z; "Circle" with nine
// numbers is a circular move (first point 1 to 3, second point 4 to 6, axis
// vector 7 to 9). Missing numbers read 0; every other line is skipped.
#pragma once
#include <istream>
#include <string>

struct MoveLine {
    bool circle = false;
    double values[9] = {};
};

// Whether the line is a move line; out holds it then.
bool ParseMoveLine(const std::string& line, MoveLine& out);

// Reads a stream line by line up to the next move line.
class MoveFileReader {
public:
    explicit MoveFileReader(std::istream& in) : m_in(in) {}
    // False at the end of the stream.
    bool Next(MoveLine& out);

private:
    std::istream& m_in;
};
