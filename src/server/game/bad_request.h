#pragma once

#include <stdexcept>

namespace dashlings::server {

/// A malformed or forbidden request. Thrown before anything has changed; the text is the reason the caller is given.
class BadRequest : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace dashlings::server
