#pragma once

namespace kestrova {

// Turns a wheel's or a touchpad's deltas into whole steps (grid rows). A classic wheel sends
// 120 per notch; high-resolution wheels and touchpads send many smaller deltas, which add up
// here until they make a step. Turning the other way starts afresh, so a leftover of one
// direction never swallows the first step of the other.
// A classic wheel's notch.
inline constexpr int kWheelNotch = 120;

class WheelSteps {
  public:
    // Adds a delta (positive away from the user) measured in units of which `perStep` make one
    // step; returns the whole steps it completes, with the same sign.
    int Take(int delta, int perStep) {
        if (perStep <= 0 || delta == 0) {
            return 0;
        }
        if ((delta > 0) != (pending_ > 0) && pending_ != 0) {
            pending_ = 0;
        }
        pending_ += delta;
        const int steps = pending_ / perStep;
        pending_ -= steps * perStep;
        return steps;
    }

    // The rows one wheel event turns: by pixels (rows of rowPixels) where the device reports
    // them, else by angle (notches of 120).
    int Rows(int pixelDelta, int angleDelta, int rowPixels);

  private:
    int pending_ = 0;
};

inline int WheelSteps::Rows(int pixelDelta, int angleDelta, int rowPixels) {
    if (pixelDelta != 0) {
        return Take(pixelDelta, rowPixels > 0 ? rowPixels : 1);
    }
    return Take(angleDelta, kWheelNotch);
}

}  // namespace kestrova
