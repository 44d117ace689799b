#pragma once

// What the game context's entity list holds: a plain entity of the scene.
struct IEntity
{
protected:
    ~IEntity() = default;
};
