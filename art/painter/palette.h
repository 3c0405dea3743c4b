/*
 * Holds shared colours in the form "#RRGGBB", which `tones` takes apart two digits at a time, so a
 * short form or a colour name would not work there.
 */
#pragma once

#include <array>

namespace dashlings::art {

inline constexpr const char* kInk = "#33254A";
inline constexpr const char* kCream = "#FFF6E0";
inline constexpr const char* kWhite = "#FFFFFF";
inline constexpr const char* kRed = "#FF5A5F";
inline constexpr const char* kBlue = "#3F8CFF";
inline constexpr const char* kMint = "#39C6A5";
inline constexpr const char* kGold = "#FFD23F";
inline constexpr const char* kTurf = "#6CCB4E";

/// The colours of the four racers, by slot.
inline constexpr std::array kSlotColours{kRed, kBlue, kMint, kGold};

}  // namespace dashlings::art
