#pragma once

#include <array>

#include "platform/backend.h"

namespace orvak {

// The assist layer's requests waiting for the program, oldest first, in a small fixed ring; a
// request that does not fit is dropped.
class AssistRequests {
  public:
    static constexpr int Capacity = 8;

    bool empty() const { return count_ == 0; }
    void push(AssistRequest request) {
        if (request == AssistRequest::None || count_ == Capacity) {
            return;
        }
        requests_[(head_ + count_) % Capacity] = request;
        ++count_;
    }
    AssistRequest take() {
        if (count_ == 0) {
            return AssistRequest::None;
        }
        const AssistRequest request = requests_[head_];
        head_ = (head_ + 1) % Capacity;
        --count_;
        return request;
    }

  private:
    std::array<AssistRequest, Capacity> requests_{};
    int head_ = 0;
    int count_ = 0;
};

}  // namespace orvak
