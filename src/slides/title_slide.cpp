/*
 * Holds the start-up graph as plot code, one statement to a string, and compiles it with a default
 * graph setup. The list is built on the first call and handed out by reference, so callers share
 * one copy.
 */
#include "slides/title_slide.h"

#include "plotcode/plot_compiler.h"

namespace qx::slides {

const std::vector<std::string>& titlePlotCode() {
    static const std::vector<std::string> code = {
        "COLOR = 9",
        "PENUP @ 0.3, 0.3",
        "BOX @ 10.2, 7.2",
        "COLOR = 1",
        "FONTNAME = 3",
        "FONTSIZE = 4.0",
        "CNOTE @ 5.25, 5.5 =QUORIX",
        "FONTNAME = 2",
        "FONTSIZE = 1.0",
        "CNOTE @ 5.25, 4.4 =Questionnaire and Survey System",
        "COLOR = 14",
        "FONTSIZE = 0.8",
        "CNOTE @ 5.25, 3.7 =Version 2.0",
        "CENTER @ 8.3, 2.0",
        "RADIUS = 0.9",
        "COLOR = 2, 3, 4, 5",
        "SHADE = 1, 1, 1, 1",
        "WEDGE = 2, 0, 0, 0",
        "PIEPLOT = 35, 25, 25, 15",
        "COLOR = 7",
        "FONTSIZE = 0.7",
        "NOTE @ 0.8, 1.3 =Design questionnaires, enter cases,",
        "NOTE @ 0.8, 0.9 =tables, crosstabs and graphs",
        "CNOTE @ 5.25, 0.55 =Copyright (c) Kelvane, Inc.  All rights reserved",
        "WAIT = 2.5",
    };
    return code;
}

bool loadTitleSlide() {
    plotcode::CollectingPlotSink sink;
    int slideDelay = 0;
    const plotcode::CompileResult r = plotcode::compilePlotCode(titlePlotCode(), plotcode::GraphSetup{}, slideDelay, sink);
    // Three separate signs must agree: the compiler did not give up, it dropped nothing, and the
    // sink holds no message. A single message is enough to make the result false.
    return !r.abandoned && r.dropped == 0 && sink.messages.empty();
}

}  // namespace qx::slides
