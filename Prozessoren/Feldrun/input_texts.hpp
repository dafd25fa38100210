#pragma once
// Inputs that do not fit each other, refused where the kernel's input checks (switched off, or
// not covering the case) would have let them through: with the kernel's own texts, so the user
// reads one message for one fault. pins names the input pins counted from 1 as the kernel lists
// them ("1." for one pin, "1. und 2. " for two); pin is the failing one.
namespace feldrun {

// "Am <pins>Input-Pin müssen alle Stichprobenelmente die gleiche Größe haben. (Fehlgeschlagen am
// <pin>. Input-Pin)."
[[noreturn]] void refuseUnequalLength(const char* pins, int pin);
// "Am <pins>Input-Pin muß die Elementanzahl identisch sein (Fehlgeschlagen am <pin>.
// Input-Pin)."
[[noreturn]] void refuseUnequalCount(const char* pins, int pin);
// "Am <pins>Input-Pin müssen alle Stichprobenelmente gleich dimensioniert sein. (Fehlgeschlagen
// am <pin>. Input-Pin)"
[[noreturn]] void refuseUnequalShape(const char* pins, int pin);

inline constexpr const char* kPin1 = "1.";
inline constexpr const char* kPins12 = "1. und 2. ";

}  // namespace feldrun
