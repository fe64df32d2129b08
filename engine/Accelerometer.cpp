/*
 * Keeps the list of layers that want accelerometer samples and passes each sample to the running
 * ones. Adding a listed layer again keeps its first place, and removing an unlisted one does
 * nothing.
 */
#include "engine/Accelerometer.h"

#include "engine/AutoreleasePool.h"
#include "engine/Layer.h"

#include <algorithm>

namespace engine {

Accelerometer& Accelerometer::shared()
{
    static Accelerometer* accelerometer = new Accelerometer();
    return *accelerometer;
}

void Accelerometer::addLayer(Layer* layer)
{
    if (layer != nullptr && std::find(m_layers.begin(), m_layers.end(), layer) == m_layers.end()) {
        m_layers.push_back(layer);
    }
}

void Accelerometer::removeLayer(Layer* layer)
{
    m_layers.erase(std::remove(m_layers.begin(), m_layers.end(), layer), m_layers.end());
}

void Accelerometer::deliver(const Acceleration& sample)
{
    // A layer may switch itself or others off while hearing a sample.
    const std::vector<Layer*> snapshot = m_layers;
    for (Layer* layer : snapshot) {
        // Looks in the live list before using the pointer: a layer removed by an earlier one
        // during this sample is skipped. One added meanwhile waits for the next sample.
        if (std::find(m_layers.begin(), m_layers.end(), layer) != m_layers.end() && layer->isRunning()) {
            layer->accelerated(sample);
        }
    }
    AutoreleasePool::shared().drain();
}

} // namespace engine
