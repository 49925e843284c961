// How the processor reports the user's edits to the open editor's preset model. Plain values, host indices.
// Message thread only.
#pragma once

class ParamEditIFace
{
public:
    virtual ~ParamEditIFace() = default;

    /// Opens one undoable edit, however many values it changes.
    virtual void beginEdit() = 0;

    /// `quiet` says that the parameter has the value already; otherwise it is set and the host is told.
    virtual void setParam (int hostIndex, float plainValue, bool quiet) = 0;

    virtual void endEdit() = 0;
    virtual bool isEditing() const = 0;
};
