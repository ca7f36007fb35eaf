/*
 * Builds one list of satellites from GSV and GSA sentences. GSV messages must come in number
 * order, and each fills in position and signal strength; GSA only marks satellites as used. Both
 * go through FindOrAdd, so whichever names a PRN first creates its entry.
 */
#include "gps/data/satellites.h"

#include <algorithm>

namespace pelorus {
namespace {

enum GsvField : int16_t { kMessageCount = 1, kMessageNumber = 2, kFirstBlock = 4 };
enum GsvBlock : int16_t { kElevation = 1, kAzimuth = 2, kSnr = 3, kBlockLength = 4 };  // From the PRN.
enum GsaField : int16_t { kFirstInUse = 3, kLastInUse = 14 };

constexpr size_t kUsualCount = 16;

}  // namespace

bool vxSatellites::Update(const vxNmeaSentence* sentence) {
  ClearError();
  if (!sentence) return false;
  if (sentence->GetType() == NmeaSentenceType::kGsa) TakeInUse(*sentence);
  return sentence->GetType() == NmeaSentenceType::kGsv && TakeInView(*sentence);
}

bool vxSatellites::TakeInView(const vxNmeaSentence& gsv) {
  const int16_t message = gsv.GetFieldShort(kMessageNumber);
  // Clear sets the expected number back to 1. If 3 is expected and 1 arrives, the second check
  // passes and a new cycle starts; if 2 arrives, it is refused and the list stays empty.
  if (message != expected_message_) Clear();
  if (message != expected_message_) return false;  // It does not start a new cycle either.

  // A last field that stands alone is the signal ID of newer receivers.
  const int32_t last_field = gsv.CountOwnFields();
  // With a last field of 20, blocks start at 4, 8, 12 and 16, and field 20 is not taken for a PRN.
  for (int32_t block = kFirstBlock; block < last_field; block += kBlockLength) {
    const int16_t prn = gsv.GetFieldShort(block);
    if (prn == 0) continue;
    SatelliteValues& satellite = FindOrAdd(prn);
    satellite.elevation = gsv.GetFieldShort(block + kElevation);
    satellite.azimuth = gsv.GetFieldShort(block + kAzimuth);
    satellite.snr = gsv.GetFieldShort(block + kSnr);
  }
  if (gsv.GetFieldShort(kMessageCount) == message) return true;
  ++expected_message_;
  return false;
}

void vxSatellites::TakeInUse(const vxNmeaSentence& gsa) {
  for (int32_t field = kFirstInUse; field <= kLastInUse; ++field) {
    if (const int16_t prn = gsa.GetFieldShort(field)) FindOrAdd(prn).used_for_fix = true;
  }
}

// The reference holds only until the next call, which may grow the vector and move its entries.
SatelliteValues& vxSatellites::FindOrAdd(int16_t prn) {
  const auto found = std::ranges::find(satellites_, prn, &SatelliteValues::prn);
  if (found != satellites_.end()) return *found;
  satellites_.reserve(kUsualCount);
  return satellites_.emplace_back(SatelliteValues{prn});
}

void vxSatellites::Clear() {
  ClearError();
  satellites_.clear();
  expected_message_ = 1;
}

int16_t vxSatellites::GetCount() {
  ClearError();
  return static_cast<int16_t>(std::min<size_t>(satellites_.size(), INT16_MAX));
}

Ref<vxSatellite> vxSatellites::Item(int16_t position) {
  // GetCount clears the error, so it has to run before Fail sets one.
  if (position > GetCount() || position < 1) return Fail(errors::kIndexOutOfBounds);
  return MakeRef<vxSatellite>(satellites_[position - 1]);
}

}  // namespace pelorus
