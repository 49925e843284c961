/*
 * Copies a spectrum out of the effect only if the effect's reported format matches the caller's
 * buffers; the format request and the copy share one hold of the effect lock.
 */
#include "gui/ModuleEditors.h"

#include "dsp/DataChannel.h"
#include "framework/TsProcessor.h"
#include "platform/CriticalSection.h"

bool readSpectrumOfFormat (TsProcessor& processor, int infoRequest, int spectRequest, float* const* channels,
                           int numChannels, int bins)
{
    if (processor.getEffectHost() == nullptr)
        return false;
    TsScopedLock hold (processor.getEffectLock());
    SpectDataInfo info;
    processor.dispatch (infoRequest, 0, 0, &info, nullptr);
    if (info.channels != numChannels || info.bins() != bins || info.fftSize <= 0)
        return false;
    int room = bins;
    return processor.dispatch (spectRequest, numChannels, 0, const_cast<float**> (channels), &room) != 0;
}
