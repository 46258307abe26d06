#pragma once
// The measurement system the user's system is set to, one implementation per platform, chosen
// by the build.

// True when the user measures in pounds (the United States' customary system), false for the
// metric system or when the system does not say.
bool SystemMeasuresInPounds();
