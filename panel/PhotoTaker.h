// What the panel's photo button asks of the room it sits in. A room that
// can be photographed implements it; the panel finds it by a checked cast of
// its parent and takes no photo in any other room.
#pragma once

class PhotoTaker {
public:
    virtual ~PhotoTaker() = default;
    // Takes a photo of the room without the panel and saves it.
    virtual void capturePhotoToSave() = 0;
};
