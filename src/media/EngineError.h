#pragma once

#include <stdexcept>

// A media engine refused an operation. The handler that made the call catches it at its
// top and shows its text in the program's error box.
class EngineError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
