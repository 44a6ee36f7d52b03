#pragma once
// The statements of the program that can raise a numeric error, by the numbers its error report
// names them with, and the record of which one is running.

namespace skaldor {

namespace statement {
inline constexpr int kPower = 80;
inline constexpr int kSensitivity = 90;
inline constexpr int kStationOneHeight = 100;
inline constexpr int kStationTwoHeight = 130;
inline constexpr int kEntryConversion = 440;  // the numeric value of an answer, on Enter
// Arithmetic that overflows a float outside the entries above.
inline constexpr int kRangeLaw = 200;    // the range and the additional gain of the results
inline constexpr int kSystemGain = 330;  // the sum of the ten gains

// The statement that turns the entry of parameter i into its gain; 0 for the parameters whose
// gain cannot fail.
constexpr int ofParameter(int i) {
  switch (i) {
    case 1:
      return kPower;
    case 2:
      return kSensitivity;
    case 3:
      return kStationOneHeight;
    case 6:
      return kStationTwoHeight;
    default:
      return 0;
  }
}
}  // namespace statement

// Set before each step that can raise a numeric error, so that the one place that reports the
// error knows which statement failed.
struct RunningStatement {
  int number = 0;
};

}  // namespace skaldor
