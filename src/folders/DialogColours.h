#pragma once

// The fixed colours of the dialogs' captions, descriptions and warnings.

namespace talven {

struct Rgb {
  int red;
  int green;
  int blue;
};

inline constexpr Rgb kCaptionColour{0, 0, 195};
inline constexpr Rgb kDescriptionColour{0, 128, 0};
inline constexpr Rgb kWarningColour{255, 0, 0};
inline constexpr Rgb kCautionColour{255, 255, 0};

}  // namespace talven
