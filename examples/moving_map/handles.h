// What makes the C interface comfortable in C++: handles that delete themselves, and errors that throw.
#pragma once

#include <pelorus/pelorus.h>

#include <memory>
#include <stdexcept>
#include <string>

// Owns one reference, and is passed like a plain handle: `const Owned pen{Pen_New(), Pen_Delete};`
template <class Handle>
class Owned {
 public:
  Owned(Handle* handle, void (*drop)(Handle*)) : handle_{handle, drop} {}
  operator Handle*() const { return handle_.get(); }

 private:
  std::unique_ptr<Handle, void (*)(Handle*)> handle_;
};

// The texts here are Latin-1, whose characters are the first 256 of UTF-16.
inline std::u16string Widen(const std::string& text) {
  std::u16string units;
  for (const char c : text) units += static_cast<unsigned char>(c);
  return units;
}

inline std::string TakeText(BSTR text) {
  const std::string narrow(text, text + SysStringLen(text));
  SysFreeString(text);
  return narrow;
}

// Throws the library's own text if the last call on the object failed.
inline void Check(PelorusObject* object, const std::string& subject) {
  const int number = Error_ErrNum(object);
  if (number == 0) return;
  BSTR text = nullptr;  // This one stays the library's.
  Error_ErrDesc(object, &text);
  throw std::runtime_error{subject + ": " + std::string(text, text + SysStringLen(text)) + " (error " +
                           std::to_string(number) + ")"};
}

// Degrees on WGS 84.
struct Place {
  double latitude = 0;
  double longitude = 0;
};

inline Owned<PelorusPosition> PositionOf(Place place) {
  Owned position{Position_New(), Position_Delete};
  Position_SetLatitudeDecDeg(position, &place.latitude);
  Position_SetLongitudeDecDeg(position, &place.longitude);
  return position;
}

// Converts the position to WGS 84 on the way.
inline Place PlaceOf(PelorusPosition* position) {
  Place place;
  Position_SetDatum(position, PELORUS_DATUM_WGS84);
  Check(position, "converting to WGS 84");
  Position_GetLatitudeDecDeg(position, &place.latitude);
  Position_GetLongitudeDecDeg(position, &place.longitude);
  return place;
}
