#pragma once
// The shared game state and its one reset.
//
// How the state is kept: every shared value lives in a named record, a struct whose members carry
// their start values and whose Reset() gives them back (`*this = {}` where that is valid), with one
// global instance (`inline TConnState Conn;`, read as `Conn.ConnStage`). Each record's Reset is called
// from ResetGameState. A new piece of shared state is a member of the record it belongs with, or a new
// record added to ResetGameState. Engine records (engine/SoundUtil) are reset from here too; the
// engine never includes world headers. Objects a form owns (the drawing object, the sound engine, the
// form manager) and the hooks other parts install are not state: no reset touches them.
//
// The connection resets clear what leaving play or changing game gate asks for through the records'
// own resets; tests call ResetGameState to start from and leave behind the start values.

namespace vq {

// Gives every record of the shared game state its start values.
void ResetGameState();

}  // namespace vq
