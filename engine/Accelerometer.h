#pragma once

#include <vector>

namespace engine {

class Layer;

// One accelerometer sample: x, y, z in g, and a time stamp in seconds.
struct Acceleration
{
    double x = 0;
    double y = 0;
    double z = 0;
    double timestamp = 0;
};

// Hands accelerometer samples to the layers that enabled them, on the drawing thread between steps,
// in the order the layers were enabled. A layer hears samples only while it is running.
class Accelerometer
{
public:
    static Accelerometer& shared();

    void addLayer(Layer* layer);
    void removeLayer(Layer* layer);
    // Enabled layers in delivery order (inspection).
    const std::vector<Layer*>& layers() const { return m_layers; }

    // Delivers one sample, then drains the pool.
    void deliver(const Acceleration& sample);

    void reset() { m_layers.clear(); }

private:
    Accelerometer() = default;

    std::vector<Layer*> m_layers;
};

} // namespace engine
