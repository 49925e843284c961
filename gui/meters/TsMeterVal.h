// What a level meter shows, written by the editor's poll and read when a bar or readout paints. A reading that is
// not refreshed falls back to the floor after its validity time; a peak is held, then falls at a fixed rate.
// Time comes from the high-resolution counter, so the behaviour does not depend on the poll's period.
// Message thread only.
#pragma once

class TsMeterVal
{
public:
    TsMeterVal (float resetValue, bool lowerIsPeak);
    virtual ~TsMeterVal() = default;

    virtual float get();
    /// An invalid reading is ignored.
    virtual void set (float v, bool valid);
    virtual void reset();

    /// Whether the value changed since the last call; asking clears it.
    bool takeChanged();

    float getResetValue() const { return resetValue; }

protected:
    float value;
    float resetValue;
    bool lowerIsPeak;
    bool changed = false;
};

class TsValidMeterVal : public TsMeterVal
{
public:
    explicit TsValidMeterVal (float resetValue, bool lowerIsPeak = false, int validMsec = 200);

    float get() override;
    void set (float v, bool valid) override;
    void reset() override;

    /// For tests: the clock the holder reads.
    double (*clock)() = nullptr;

private:
    double now() const;
    void expire();

    bool valid = false;
    double stamp = 0.0;
    int validMsec;
};

class TsPeakIndMeterVal : public TsMeterVal
{
public:
    TsPeakIndMeterVal (float resetValue, float decayPerSecond, int holdMsec = 500);

    float get() override;
    void set (float v, bool valid) override;
    void reset() override;

    void setDecay (bool on) { decay = on; }

    double (*clock)() = nullptr;

private:
    enum class State
    {
        Idle,
        Holding,
        Falling
    };

    double now() const;
    void update();

    int holdMsec;
    bool decay = true;
    float rate;
    State state = State::Idle;
    double stamp = 0.0;
    float fallStart = 0.0f;
};
