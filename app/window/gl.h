#pragma once
// OpenGL 3.3 core declarations. The system libGL exports every core entry point, so no loader
// is needed; the window asks SDL for a 3.3 core context before anything here is called.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
