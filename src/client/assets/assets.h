// The content-to-asset table: gives every rule of a new game's catalogue its images and its
// weapons' sounds from the image catalogue, once per new game, before the game is generated.
#pragma once

class App;
class DrawingImages;
class Story;

// Fills every image and sound slot of the catalogue's rules. Only the game's own catalogue
// (VelmoraStory) has a table; for any other story it does nothing. `app` is not read.
void associate_images(Story& story, App* app, DrawingImages& images);
