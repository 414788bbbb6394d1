#pragma once

namespace engine {

// What progress actions drive: a node that shows a percentage (the progress
// timer implements it next to Node). Percentages run from 0 to 100.
class ProgressTarget {
public:
    virtual ~ProgressTarget();
    virtual void setPercentage(float percentage) = 0;
    virtual float getPercentage() const = 0;
};

}  // namespace engine
