#pragma once

namespace orv {

// A node whose look follows a percentage (0..100), such as a progress timer.
// ProgressTo and ProgressFromTo drive any node that implements this.
class ProgressTarget {
public:
    virtual ~ProgressTarget() = default;
    virtual void setPercentage(float percentage) = 0;
    virtual float getPercentage() const = 0;
};

}  // namespace orv
