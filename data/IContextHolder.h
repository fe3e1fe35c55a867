#pragma once
// What the pool of holders needs of every data holder, whatever its record type.

class IContextHolder {
public:
    virtual ~IContextHolder() = default;
    // Writes the loaded record to the record store; nothing when the record was never read.
    virtual void SaveContext() = 0;
    virtual bool HasLoadedContext() const = 0;
};
