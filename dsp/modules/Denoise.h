// The broadband noise reducer: overlapping frames, a gain for each bin from its distance to a noise floor, overlap-add.
// Everything runs on the audio thread, except that the three spectra are read on the message thread.
// Levels are in dB, times in ms unless a name says otherwise.
#pragma once

#include "dsp/Param.h"
#include "dsp/toolbox/Curves.h"
#include "dsp/toolbox/FftEngine.h"
#include "dsp/toolbox/SpectData.h"

/// Maps a bin's floor-to-power ratio x in 0..1 to a gain, over 101 points at steps of 1/100 of x * 101/100.
using KneeCurve = UniformCurve;

/// One of the four curves over frequency: a base value times a factor at each of 11 points, then for each bin.
struct ScaleCurve
{
    float base = 0.0f;                // the module parameter, dB or ms
    Buffer<float> perBin;             // the converted values for each bin
    float point[numScalePoints] = {}; // factors
    float mapped[numScalePoints] = {};
    bool dirty = true;
};

/// Called inside DenoiseProcess when a learn has replaced the band floors. It must be short and must not block.
using DenoiseLearnCallback = void (*) (void* userData);

struct Denoise
{
    static constexpr int maxChannels = 2;

    // Configuration
    float sampleRate = 0.0f;
    int channels = 0;
    int L = 0;       // frame length
    int H = 0;       // hop, L / 4
    int fftSize = 0; // 4L: frames are padded with zeros
    int bins = 0;    // 2L + 1
    float powerScale = 0.0f;
    float displayOffset = 0.0f; // dB from the raw power of a bin to the display scale

    // Signal path
    Buffer<float> inRing[maxChannels]; // L + H samples after the DC blocker
    int inRingLen = 0;
    int inPos = 0;
    int sinceFrame = 0;
    Buffer<float> outRing[maxChannels]; // L + 2H samples of overlap-add
    int outRingLen = 0;
    int outPos = 0;
    Buffer<float> fftBuf; // a frame, then its spectrum in the engine layout, then the resynthesised frame
    Buffer<float> power;
    Buffer<float> window;
    Buffer<float> fadeIn;
    Buffer<float> fadeOut;
    Buffer<float> outPower;

    // Display
    SpectDataInfo spectInfo;
    SpectData inSpect, outSpect, floorSpect;

    // Noise floor and learning
    SortedCurve::Point bands[maxChannels][numFloorBands] = {}; // Hz, dB on the raw scale
    bool floorChanged = false;
    float floorDb[maxChannels][numFloorBands] = {}; // on the display scale
    Buffer<float> learnAccum[maxChannels];
    Buffer<float> floorPower[maxChannels]; // for each bin, on the raw scale
    bool learnRequest = false;
    bool isLearning = false;
    bool manualMode = false;
    int learnedFrames = 0;
    int learnFrames = 0;
    float learnTime = 0.0f; // seconds
    DenoiseLearnCallback learnCallback = nullptr;
    void* learnUserData = nullptr;
    Buffer<float> smoothScratch; // the window of the band sampling that ends a learn

    // Gain law
    const KneeCurve* knee = nullptr;
    bool wideVectors = false; // eight bins at a time with AVX, with the same results
    bool autoAttack = true;
    float frameRate = 0.0f;
    float energy[maxChannels][4] = {};
    float held[maxChannels][4] = {};
    float heldDecay = 0.0f;
    int frameIdx = 0;
    Buffer<float> gain[maxChannels];
    ScaleCurve threshold, amount, attack, release;
    int pointBin[numScalePoints] = {};

    // DC blocker: w = x + pole w', y = b0 w + b1 w'
    double dcB0 = 1.0, dcB1 = 0.0, dcPole = 0.0;
    double dcState[maxChannels] = {};

    Owned<FftObj> fft;
};

/// At most two channels.
Owned<Denoise> DenoiseCreate (float sampleRate, int channels);
void DenoiseInit (Denoise&, float sampleRate, int channels);

/// `in` and `out` may be the same. `removed` gets the delayed input minus the output.
void DenoiseProcess (Denoise&, InChannels in, OutChannels out, OutChannels removed, std::size_t n);

/// Empties the signal path. Gains, floor, learning and spectra are kept.
void DenoiseReset (Denoise&);
int DenoiseGetLatency (const Denoise&);

SpectDataInfo DenoiseGetSpectInfo (const Denoise&);
bool DenoiseReadInSpect (Denoise&, OutChannels out);
bool DenoiseReadOutSpect (Denoise&, OutChannels out);
bool DenoiseReadFloorSpect (Denoise&, OutChannels out);

void DenoiseSetThresh (Denoise&, float db);
void DenoiseSetAmount (Denoise&, float db);
void DenoiseSetAttack (Denoise&, float ms);
void DenoiseSetRelease (Denoise&, float ms);

/// A point outside 0..10 is ignored.
void DenoiseSetThrScale (Denoise&, int point, float scale);
void DenoiseSetAmtScale (Denoise&, int point, float scale);
void DenoiseSetAttScale (Denoise&, int point, float scale);
void DenoiseSetRelScale (Denoise&, int point, float scale);

/// Clamped to 0..2, from soft to hard.
void DenoiseSetKnee (Denoise&, int index);
void DenoiseSetAutoAttack (Denoise&, bool on);

/// A channel that the denoiser does not have is ignored, and reads -160.
void DenoiseSetFloor (Denoise&, int channel, int band, float db);
float DenoiseGetFloor (const Denoise&, int channel, int band);

/// Switching off abandons a timed learn and completes a manual one.
void DenoiseSetLearn (Denoise&, bool on);
void DenoiseSetLearnTime (Denoise&, bool manual, float seconds);

void DenoiseSetLearnCallback (Denoise&, DenoiseLearnCallback, void* userData);

/// The per-bin floor from the bands, which the floor display then shows.
void DenoiseUpdateFloor (Denoise&);
void DenoisePostFloor (Denoise&);

/// The bands of a completed learn from the mean spectrum, then DenoiseUpdateFloor.
void DenoiseLearnToBands (Denoise&);

/// The N/2 + 1 powers smoothed over a band of the given octaves around each bin.
Buffer<float> SpectSmoothOctave (const float* power, int fftSize, float octaves);
