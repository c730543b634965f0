#pragma once
#include <stdexcept>
#include <string>

// A record could not be written or read in the binary object format.
class BinaryFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
