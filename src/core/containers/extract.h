// Taking items out of a standard container.
#pragma once

#include <algorithm>
#include <iterator>

namespace pelorus {

// Removes the items that meet the condition, and returns them in order. References that are taken out under a lock can
// so be dropped after it.
template <class Container, class Condition>
Container Extract(Container& items, Condition condition) {
  Container extracted;
  std::copy_if(items.begin(), items.end(), std::back_inserter(extracted), condition);
  items.erase(std::remove_if(items.begin(), items.end(), condition), items.end());
  return extracted;
}

}  // namespace pelorus
