// The types of the client and of the computer players that model objects hold. The model
// never includes those layers: it keeps their objects by pointer, in a trailing block of each
// class ("--- Client: ..." or "--- Computer players: ..."), which only that layer writes, and
// knows their types only from the declarations gathered here.
#pragma once

// The client: images and sounds given to rules, and drawing state.
class DrawnPicture;
class LpcSprite2;
class Opengles1Image;
class Sound;

// The computer players: the task a computer nation gives a unit.
class MasterAction;
