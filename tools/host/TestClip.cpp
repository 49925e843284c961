/*
 * Builds a clip with known damage and measures how much of each kind some audio still holds. The
 * clip carries its click positions, hum frequency and quiet start along with the samples, and the
 * measurement uses them to know where to look. Audio to be measured must therefore line up with
 * the clip and share its rate. Random numbers come from a fixed seed, so the clip is the same for
 * the same arguments.
 */
#include "TestClip.h"

#include <cmath>
#include <complex>

namespace
{
constexpr double twoPi = 6.283185307179586;

// The floor turns silence into -200 dB instead of minus infinity.
double toDb (double gain)
{
    return 20.0 * std::log10 (std::max (gain, 1e-10));
}

/// Second-order Butterworth high-pass at 2 kHz, applied twice: hum and the chord's fundamentals fall 80 dB and
/// more, what is left is hiss and clicks.
std::vector<double> highPass (const float* x, int n, double rate)
{
    // The tangent corrects for the bilinear transform's frequency warping, so the corner lands on
    // 2 kHz; at 48 kHz w is about 0.132.
    const double w = std::tan (twoPi * 2000.0 / rate / 2.0), q = std::sqrt (2.0);
    const double norm = 1.0 / (1.0 + q * w + w * w);
    const double b0 = norm, b1 = -2.0 * norm, b2 = norm;
    const double a1 = 2.0 * (w * w - 1.0) * norm, a2 = (1.0 - q * w + w * w) * norm;
    std::vector<double> y (x, x + n);
    for (int pass = 0; pass < 2; ++pass)
    {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (auto& v : y)
        {
            // Kept because v is overwritten with the output while the input is still needed for
            // the history.
            const double in = v;
            v = b0 * in + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
            x2 = x1, x1 = in, y2 = y1, y1 = v;
        }
    }
    return y;
}
} // namespace

DamagedClip makeDamagedClip (double rate, int channels, double seconds, double humFreq)
{
    DamagedClip clip;
    clip.rate = rate;
    clip.humFreq = humFreq;
    const int n = static_cast<int> (seconds * rate);
    clip.audio.setSize (channels, n);

    // The shift of 0 to 96 samples stops clicks from meeting a 50 Hz hum at the same phase each
    // time. At 48 kHz the first is at 4800 + 15 = 4815.
    for (double t = 0.1; t < seconds - 0.05; t += 0.2)
        clip.clickPositions.push_back (static_cast<int> (t * rate) + static_cast<int> (std::fmod (t * 7919.0, 97.0)));

    juce::Random random (6);
    const double chord[] = { 220.0, 277.18, 329.63, 440.0 };
    for (int c = 0; c < channels; ++c)
    {
        auto* x = clip.audio.getWritePointer (c);
        for (int i = 0; i < n; ++i)
        {
            const double t = i / rate;
            double music = 0.0;
            if (t >= clip.quietUntil)
            {
                const double note = std::fmod (t - clip.quietUntil, 1.0);
                // Each one-second note rises over 20 ms and has decayed to 0.37 after half a
                // second.
                const double envelope = std::min (1.0, note / 0.02) * std::exp (-2.0 * note);
                for (int k = 0; k < 4; ++k)
                    for (int h = 1; h <= 4; ++h)
                        music += 0.05 / h * std::sin (twoPi * chord[k] * h * t + 0.3 * c);
                music *= envelope;
            }
            const double hum = 0.03 * std::sin (twoPi * humFreq * t) + 0.01 * std::sin (twoPi * 3 * humFreq * t) +
                               0.005 * std::sin (twoPi * 5 * humFreq * t);
            // Uniform noise between -1 and 1 has an RMS of 1 / sqrt(3); the factor sqrt(3) makes
            // the hiss 0.003 RMS, about -50.5 dB.
            const double hiss = 0.003 * 1.7320508 * (2.0 * random.nextDouble() - 1.0);
            x[i] = static_cast<float> (music + hum + hiss);
        }
        for (std::size_t k = 0; k < clip.clickPositions.size(); ++k)
        {
            const float sign = k % 2 == 0 ? 1.0f : -1.0f;
            const int at = clip.clickPositions[k];
            const float shape[] = { 0.3f, 0.6f, 0.4f, -0.2f };
            for (int j = 0; j < 4 && at + j < n; ++j)
                x[at + j] += sign * shape[j];
        }
    }
    return clip;
}

ClipLevels measureClip (const DamagedClip& clip, const juce::AudioBuffer<float>& audio)
{
    const int n = audio.getNumSamples();
    const int channels = audio.getNumChannels();
    const int clickGuard = static_cast<int> (0.004 * clip.rate);
    double energy = 0.0, hissEnergy = 0.0, clickPeaks = 0.0;
    long hissCount = 0;
    std::complex<double> hum;

    for (int c = 0; c < channels; ++c)
    {
        const float* x = audio.getReadPointer (c);
        for (int i = 0; i < n; ++i)
        {
            energy += static_cast<double> (x[i]) * x[i];
            // A Hann window, which keeps the music from leaking into the hum's frequency. Its mean
            // is 1, so the amplitude needs no correction.
            const double window = 1.0 - std::cos (twoPi * i / n);
            hum += x[i] * window * std::polar (1.0, -twoPi * clip.humFreq * i / clip.rate);
        }

        const auto high = highPass (x, n, clip.rate);
        std::vector<bool> nearClick (static_cast<std::size_t> (n), false);
        for (const int at : clip.clickPositions)
        {
            double largest = 0.0;
            for (int i = std::max (0, at - clickGuard); i < std::min (n, at + clickGuard); ++i)
            {
                nearClick[static_cast<std::size_t> (i)] = true;
                largest = std::max (largest, std::fabs (high[static_cast<std::size_t> (i)]));
            }
            clickPeaks += largest;
        }
        // The quiet start, less the filters' settling time.
        for (int i = static_cast<int> (0.1 * clip.rate);
             i < std::min (n, static_cast<int> (clip.quietUntil * clip.rate)); ++i)
            if (!nearClick[static_cast<std::size_t> (i)])
                hissEnergy += high[static_cast<std::size_t> (i)] * high[static_cast<std::size_t> (i)], ++hissCount;
    }

    ClipLevels levels;
    levels.rmsDb = toDb (std::sqrt (energy / std::max (1.0, static_cast<double> (n) * channels)));
    // A sine of amplitude A sums to A * n / 2 per channel, hence the factor 2 / n. The untouched
    // hum of 0.03 reads about -30.5 dB.
    levels.humDb = toDb (2.0 * std::abs (hum) / std::max (1, n) / std::max (1, channels));
    // With no samples counted this is 0 / 1, shown as -200 dB.
    levels.hissDb = toDb (std::sqrt (hissEnergy / std::max (1L, hissCount)));
    levels.clicksDb = toDb (clickPeaks / std::max<std::size_t> (1, clip.clickPositions.size() * channels));
    return levels;
}
