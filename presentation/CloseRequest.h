#pragma once

namespace kestrova {

// The window is to close (the close button, a termination signal): a flag set once and never
// cleared. It stands apart from the event guard, which sets it, so that the message boxes can
// ask it too: the guard shows its errors through those boxes, and both are made before the
// window's other ports. Shared by reference; a copy would be a second flag nobody sets.
class CloseRequest {
  public:
    CloseRequest() = default;
    ~CloseRequest() = default;
    CloseRequest(const CloseRequest&) = delete;
    CloseRequest& operator=(const CloseRequest&) = delete;

    void Take() { taken_ = true; }
    bool Taken() const { return taken_; }

  private:
    bool taken_ = false;
};

}  // namespace kestrova
