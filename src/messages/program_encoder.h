#pragma once
// The message a remote stores for a whole program.

#include "messages/program_message.h"

class Program;

// The program's message: a Simple program's command for its type (only that type's texts are
// read, as milliseconds, 0 where a text is not a valid duration), or an Advanced program's one
// program record with every interval in list order. No program gives an empty message.
// Encodes what it gets: validation happens before.
Message EncodeProgram(const Program& program);
