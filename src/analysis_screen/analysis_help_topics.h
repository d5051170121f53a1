// Help topics of the Analysis screen (data/help/analysis.txt): F1 on an
// item of its menus shows the item's topic.
#pragma once

namespace qx::analysis_screen {

inline constexpr int AnalysisScreenTopic = 127;   // the screen, its keys and the mouse
inline constexpr int TableOfMarkedTopic = 128;    // "table of @Marked"
inline constexpr int DisplayMarkedTopic = 129;    // "@Display marked"
inline constexpr int PrintMarkedTopic = 130;      // "p@Rint marked"
inline constexpr int MarkingsTopic = 131;         // save and load markings, the .MAR files
inline constexpr int GeneralOptionsTopic = 132;   // options, first page
inline constexpr int CrosstabOptionsTopic = 133;  // options, second page
inline constexpr int LayoutOptionsTopic = 134;    // options, third page
inline constexpr int FrequencyTableTopic = 135;   // reading a frequency table
inline constexpr int NumberStatsTopic = 136;      // the statistics of a number field
inline constexpr int CrosstabTopic = 137;         // reading a crosstab
inline constexpr int ChiSquareTopic = 138;        // the chi-square test
inline constexpr int AnovaTopic = 139;            // the analysis of variance
inline constexpr int SelectColumnsTopic = 140;    // "@Select columns"
inline constexpr int CommaSeparatedTopic = 141;   // "EXCEL/LOTUS ouput"

}  // namespace qx::analysis_screen
