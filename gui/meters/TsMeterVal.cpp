/*
 * Keeps one displayed value with a changed flag, and adds two kinds of ageing: back to the reset
 * value when readings stop, or hold and then fall. Ageing has no timer; it advances inside get and
 * set, so a holder that nobody calls stays as it is.
 */
#include "gui/meters/TsMeterVal.h"

#include "gui/display/TsAxis.h"

TsMeterVal::TsMeterVal (float reset, bool lower) : value (reset), resetValue (reset), lowerIsPeak (lower) {}

float TsMeterVal::get()
{
    return value;
}

void TsMeterVal::set (float v, bool valid)
{
    if (!valid)
        return;
    if (v != value)
        changed = true;
    value = v;
}

void TsMeterVal::reset()
{
    value = resetValue;
    changed = true;
}

bool TsMeterVal::takeChanged()
{
    const bool was = changed;
    changed = false;
    return was;
}

TsValidMeterVal::TsValidMeterVal (float reset, bool lower, int msec) : TsMeterVal (reset, lower), validMsec (msec) {}

double TsValidMeterVal::now() const
{
    return clock != nullptr ? clock() : nowSeconds();
}

void TsValidMeterVal::expire()
{
    // Validity is cleared with the value, so the fallback happens once. With 200 ms, a reading
    // stamped at 10.0 s is dropped by the first call after 10.2 s.
    if (valid && now() - stamp > validMsec / 1000.0)
    {
        value = resetValue;
        changed = true;
        valid = false;
        stamp = 0.0;
    }
}

float TsValidMeterVal::get()
{
    expire();
    return value;
}

void TsValidMeterVal::set (float v, bool isValid)
{
    if (!isValid)
    {
        expire();
        return;
    }
    // An equal value raises no flag but still renews the stamp below.
    if (v != value)
        changed = true;
    value = v;
    valid = true;
    stamp = now();
}

void TsValidMeterVal::reset()
{
    TsMeterVal::reset();
    valid = false;
    stamp = 0.0;
}

TsPeakIndMeterVal::TsPeakIndMeterVal (float reset, float decayPerSecond, int hold)
    : TsMeterVal (reset, false), holdMsec (hold), rate (decayPerSecond)
{
}

double TsPeakIndMeterVal::now() const
{
    return clock != nullptr ? clock() : nowSeconds();
}

void TsPeakIndMeterVal::update()
{
    if (state == State::Holding && (now() - stamp) * 1000.0 > holdMsec)
    {
        if (decay)
        {
            fallStart = value;
            stamp = now();
            state = State::Falling;
        }
        else
        {
            value = resetValue;
            changed = true;
            state = State::Idle;
            stamp = 0.0;
        }
    }
    // Tested separately so that a hold that has just ended enters the fall in the same call.
    if (state == State::Falling)
    {
        // Worked out from the start of the fall, not from the last value, so the call rate does
        // not matter: from -6 at 20 per second, half a second gives -16.
        const float v = fallStart - static_cast<float> ((now() - stamp) * rate);
        if (resetValue > v)
        {
            value = resetValue;
            changed = true;
            state = State::Idle;
            stamp = 0.0;
        }
        else
        {
            if (v != value)
                changed = true;
            value = v;
        }
    }
}

float TsPeakIndMeterVal::get()
{
    update();
    return value;
}

void TsPeakIndMeterVal::set (float v, bool valid)
{
    // An equal reading counts too and restarts the hold, even in the middle of a fall.
    if (valid && (v >= value || (lowerIsPeak && v <= value)))
    {
        if (v != value)
            changed = true;
        value = v;
        state = State::Holding;
        stamp = now();
    }
    update();
}

void TsPeakIndMeterVal::reset()
{
    value = resetValue;
    state = State::Idle;
    stamp = 0.0;
    changed = true;
}
