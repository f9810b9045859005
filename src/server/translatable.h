#pragma once

// Marks a text of the core for the translators. The core speaks English; the
// screens look each marked text up under its context where they show it.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif
