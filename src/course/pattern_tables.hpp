/*
 * Holds course layouts as constant text, with nothing computed here. Each layout is declared twice
 * under one name: an array of rows in the inner namespace `rows`, then a Pattern that ties that
 * array to its name as a string, so a new layout needs both. A row is either "~" with a digit, for
 * a run of empty steps, or exactly five characters. The objects are inline constexpr, so source
 * files that include this header share the same ones.
 */
#pragma once

// The thirty hand-written stretches of course, row by row in laying order: the first row is laid
// first, nearest the character. Every pattern opens with "~3" and closes with "~2", so two
// patterns in a row stand five empty steps apart.

#include <string_view>

#include "course/patterns.hpp"

namespace updraft::patterns {

// clang-format off
namespace rows {

// The shortest form: one five-character row between the opening and closing gaps. A 7 appears only
// here and in u2, in the first column here and the third there.
inline constexpr std::string_view u1[] = {"~3", "70000", "~2"};
inline constexpr std::string_view u2[] = {"~3", "00700", "~2"};
// lo1 and lo2 swap the columns of 1 and 9: third and fifth here, fifth and third in lo2. The 3
// moves too, from the middle row to the two outer ones.
inline constexpr std::string_view lo1[] = {"~3", "00109", "30109", "00109", "~2"};
inline constexpr std::string_view lo2[] = {"~3", "30901", "00901", "30901", "~2"};
inline constexpr std::string_view lco1[] = {"~3", "3020!", "0000!", "3020!", "~2"};
inline constexpr std::string_view lco2[] = {"~3", "0000!", "3020!", "0000!", "~2"};
inline constexpr std::string_view co1[] = {"~3", "!0001", "!0201", "!0001", "~2"};
// Two row forms take turns, starting and ending with the one that has a 2, for five rows to co1's
// three.
inline constexpr std::string_view co2[] = {"~3", "!0201", "!0001", "!0201", "!0001", "!0201", "~2"};
inline constexpr std::string_view bso1[] = {"~3", "20!02", "00!00", "20!02", "~2"};
inline constexpr std::string_view bso2[] = {"~3", "00!00", "30!03", "00!00", "~2"};
// Three groups of three rows, set apart by four and then three rows of 00000: 9 + 7 = 16 rows
// between the gaps.
inline constexpr std::string_view mlo1[] = {
    "~3", "0000!", "2020!", "0000!", "00000", "00000", "00000", "00000", "80202", "80000", "80202",
    "00000", "00000", "00000", "00901", "30901", "00901", "~2"
};
inline constexpr std::string_view mlo2[] = {"~3", "00008", "00901", "60@81", "00@0#", "00800", "~2"};
inline constexpr std::string_view mlco1[] = {
    "~3", "10009", "10209", "10009", "80000", "88888", "00000", "00000", "00000", "4000#", "0000#",
    "0000#", "00000", "00000", "~2"
};
inline constexpr std::string_view mlco2[] = {
    "~3", "!0000", "!0002", "!8800", "00800", "00888", "00008", "20008", "00001", "00601", "00001",
    "00000", "~2"
};
inline constexpr std::string_view mlco3[] = {
    "~3", "10900", "10900", "18@00", "00888", "0000!", "0000!", "0000!", "40000", "00000", "00000", "~2"
};
// The 5 stands in the middle column, with a row filled edge to edge after it: two 00000 rows lie
// between them here, one in hco1 and hco2.
inline constexpr std::string_view mco1[] = {
    "~3", "!!!!!", "00000", "00000", "00500", "00000", "00000", "88888", "~2"
};
inline constexpr std::string_view mco2[] = {
    "~3", "00901", "30901", "00901", "00000", "00000", "00000", "00000", "!0003", "!0600", "!0000",
    "00000", "~2"
};
inline constexpr std::string_view mbso1[] = {
    "~3", "0000!", "3020!", "0000!", "00888", "00000", "00003", "00000", "00000", "00!00", "30!03",
    "00!00", "~2"
};
// Reads the same from either end. hco1 repeats these five rows after its first 00000 row, so a
// change wanted in both has to be made twice.
inline constexpr std::string_view mbso2[] = {"~3", "00800", "00!00", "60!06", "00!00", "00800", "~2"};
inline constexpr std::string_view mbso3[] = {
    "~3", "00008", "00008", "00888", "00!00", "60!03", "00!00", "00000", "~2"
};
inline constexpr std::string_view hlo1[] = {
    "~3", "2000!", "0000!", "2020!", "00000", "20100", "00100", "20102", "00000", "00000", "00000",
    "!0200", "!0000", "!0202", "~2"
};
inline constexpr std::string_view hlo2[] = {
    "~3", "!0008", "!0208", "!0008", "00000", "00000", "00000", "00!00", "60!02", "00!00", "00000",
    "00000", "00000", "!0000", "!0202", "!0000", "00000", "00000", "20000", "~2"
};
// The longest layout: five groups of three rows with 5, 4, 3 and 3 rows of 00000 between them, so
// 15 + 15 = 30 rows between the gaps.
inline constexpr std::string_view hlco1[] = {
    "~3", "2020!", "0000!", "2020!", "00000", "00000", "00000", "00000", "00000", "10202", "10000",
    "10202", "00000", "00000", "00000", "00000", "0000!", "2020!", "0000!", "00000", "00000", "00000",
    "10000", "10202", "10000", "00000", "00000", "00000", "0000!", "2020!", "0000!", "~2"
};
inline constexpr std::string_view hlco2[] = {
    "~3", "!0000", "!0202", "!0000", "00002", "00000", "00002", "00100", "60102", "00100", "00002",
    "00000", "00000", "00000", "6020!", "0000!", "0020!", "00000", "00000", "00100", "60102", "00100",
    "00000", "0000!", "2020!", "0000!", "~2"
};
inline constexpr std::string_view hlco3[] = {
    "~3", "!0000", "!0000", "!0004", "11100", "00800", "0088!", "2000!", "0000!", "00008", "40008",
    "00!88", "00!00", "00!02", "~2"
};
inline constexpr std::string_view hco1[] = {
    "~3", "00000", "00800", "00!00", "60!06", "00!00", "00800", "00000", "00000", "00000", "00000",
    "00500", "00000", "11111", "~2"
};
inline constexpr std::string_view hco2[] = {
    "~3", "00200", "!0009", "!0209", "!0009", "!0209", "!0009", "00200", "00000", "00000", "00100",
    "20102", "00100", "00000", "00000", "00000", "00500", "00000", "88888", "~2"
};
inline constexpr std::string_view hbso1[] = {
    "~3", "2000!", "0000!", "2020!", "00001", "20111", "00800", "!8802", "!0000", "!0202", "80000",
    "88!02", "00!00", "20!02", "~2"
};
inline constexpr std::string_view hbso2[] = {
    "~3", "00!00", "20!02", "00!00", "88800", "10000", "10200", "10000", "88800", "00!00", "20!02",
    "00!00", "~2"
};
// The rows of mlco2 with one more "~3" after the closing "~2". Laid back to back, its copies stand
// 2 + 3 + 3 = 8 empty steps apart, not five.
inline constexpr std::string_view test[] = {
    "~3", "!0000", "!0002", "!8800", "00800", "00888", "00008", "20008", "00001", "00601", "00001",
    "00000", "~2", "~3"
};
}  // namespace rows
// clang-format on

inline constexpr Pattern u1{"u1", rows::u1};
// The array needs its `rows::` prefix, since a plain u2 here would mean the Pattern being
// declared. The string is typed by hand, and the compiler does not check it against the variable's
// name.
inline constexpr Pattern u2{"u2", rows::u2};
inline constexpr Pattern lo1{"lo1", rows::lo1};
inline constexpr Pattern lo2{"lo2", rows::lo2};
inline constexpr Pattern lco1{"lco1", rows::lco1};
inline constexpr Pattern lco2{"lco2", rows::lco2};
inline constexpr Pattern co1{"co1", rows::co1};
inline constexpr Pattern co2{"co2", rows::co2};
inline constexpr Pattern bso1{"bso1", rows::bso1};
inline constexpr Pattern bso2{"bso2", rows::bso2};
inline constexpr Pattern mlo1{"mlo1", rows::mlo1};
inline constexpr Pattern mlo2{"mlo2", rows::mlo2};
inline constexpr Pattern mlco1{"mlco1", rows::mlco1};
inline constexpr Pattern mlco2{"mlco2", rows::mlco2};
inline constexpr Pattern mlco3{"mlco3", rows::mlco3};
inline constexpr Pattern mco1{"mco1", rows::mco1};
inline constexpr Pattern mco2{"mco2", rows::mco2};
inline constexpr Pattern mbso1{"mbso1", rows::mbso1};
inline constexpr Pattern mbso2{"mbso2", rows::mbso2};
inline constexpr Pattern mbso3{"mbso3", rows::mbso3};
inline constexpr Pattern hlo1{"hlo1", rows::hlo1};
inline constexpr Pattern hlo2{"hlo2", rows::hlo2};
inline constexpr Pattern hlco1{"hlco1", rows::hlco1};
inline constexpr Pattern hlco2{"hlco2", rows::hlco2};
inline constexpr Pattern hlco3{"hlco3", rows::hlco3};
inline constexpr Pattern hco1{"hco1", rows::hco1};
inline constexpr Pattern hco2{"hco2", rows::hco2};
inline constexpr Pattern hbso1{"hbso1", rows::hbso1};
inline constexpr Pattern hbso2{"hbso2", rows::hbso2};

// Laid over and over by the development switch that repeats one pattern.
inline constexpr Pattern test{"test", rows::test};

}  // namespace updraft::patterns
