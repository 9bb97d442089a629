/*
 * Files each block under its address, so that whatever remains in the map is a leak and freeing an
 * address outside it is a violation. One mutex guards both the map and the failure countdown.
 */
#include "host/heap.h"

#include <cstring>

namespace host {

void* Heap::allocate(size_t size) {
  const std::scoped_lock lock(mutex_);
  // After fail_allocation(2), the first call goes from 2 to 1 and succeeds; the second reaches 0
  // and fails. At 0 the countdown is off.
  if (until_failure_ > 0 && --until_failure_ == 0) {
    return nullptr;
  }
  auto bytes = std::make_unique<std::byte[]>(size);
  void* address = bytes.get();
  std::memset(address, 0xA5, size);  // Nobody may count on zeroes.
  blocks_.emplace(address, Block{std::move(bytes), size});
  return address;
}

void Heap::free(void* address) {
  const std::scoped_lock lock(mutex_);
  if (address == nullptr) {
    journal_.reports.add({"mem_free was given null."});
  } else if (blocks_.erase(address) == 0) {
    journal_.violations.add("release of a block that is not allocated");
  }
}

void Heap::fail_allocation(int n) {
  const std::scoped_lock lock(mutex_);
  until_failure_ = n;
}

std::map<const void*, size_t> Heap::blocks() const {
  const std::scoped_lock lock(mutex_);
  std::map<const void*, size_t> sizes;
  for (const auto& [address, block] : blocks_) {
    sizes[address] = block.size;
  }
  return sizes;
}

std::vector<std::string> Heap::leaks() const {
  std::vector<std::string> leaks;
  // blocks() takes the lock itself; holding it here too would lock a non-recursive mutex twice.
  for (const auto& [address, size] : blocks()) {
    leaks.push_back("block of " + std::to_string(size) + " bytes");
  }
  return leaks;
}

}  // namespace host
