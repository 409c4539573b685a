/*
 * Back-end interface: setBoardClicksWanted must be implemented, while showStatus does nothing
 * unless overridden.
 */
#pragma once

// clang-format off
class Backend {
  public:
    virtual ~Backend() = default;
    virtual void setBoardClicksWanted(bool wanted,
                                      bool boardUpright) = 0;
    virtual void showStatus(const char* status) {}
};
// clang-format on
