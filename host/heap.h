#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "host/journal.h"

namespace host {

// The engine's allocator.
class Heap {
 public:
  explicit Heap(Journal& journal) : journal_(journal) {}

  void* allocate(size_t size);
  void free(void* address);

  // Fails one allocation: the n-th from now, counting from 1.
  void fail_allocation(int n);

  // The size of each live block, by address.
  std::map<const void*, size_t> blocks() const;
  std::vector<std::string> leaks() const;

 private:
  struct Block {
    std::unique_ptr<std::byte[]> bytes;
    size_t size;
  };

  Journal& journal_;
  mutable std::mutex mutex_;
  std::map<const void*, Block> blocks_;
  int until_failure_ = 0;
};

}  // namespace host
