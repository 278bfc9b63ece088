// "Копировать результаты": every input and result as "label<TAB>value<TAB>unit" lines.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cp1251.h"
#include "platform/memory_controls.h"
#include "res/resource_ids.h"
#include "tests/dialog_harness.h"
#include "ui/dialog/result_copy.h"

namespace quandel::testing {
namespace {

std::vector<std::string> Lines(const std::string& table) {
  std::vector<std::string> lines;
  std::istringstream in(Cp1251ToUtf8(table));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The line of `table` that starts with `label` and a tab, empty when there is none.
std::string LineOf(const std::string& table, const std::string& label) {
  for (const std::string& line : Lines(table))
    if (line.rfind(label + "\t", 0) == 0) return line;
  return std::string();
}

TEST(ResultCopy, TheDefaultDesignAsTheWindowShowsIt) {
  TempFolder folder;
  std::ifstream shipped(std::string(QUANDEL_SOURCE_DIR) + "/res/BaseCores.txt", std::ios::binary);
  folder.Write(kCatalogueFileName, std::string(std::istreambuf_iterator<char>(shipped), {}));
  std::unique_ptr<DialogHarness> harness = MakeMemoryHarness(folder.path());
  harness->dialog().OnInitDialog();
  // The texts of the default design on the shipped catalogue, as the window and quandel-calc show them
  // (README screenshot): every input, then every result, both supply ends on lines of their own.
  const std::vector<std::string> expected = {
      "Преобразователь\tПовышающий (бустер)\t",
      "Напряжение питания, мин.\t10.8\tВ",
      "Напряжение питания, макс.\t14.4\tВ",
      "Номинальное выходное напряжение\t19\tВ",
      "Номинальный выходной ток\t6.8\tА",
      "Размах пульсации тока в дросселе\t200\t%",
      "Частота преобразования\t100\tкГц",
      "Модель ключа\tRds(on)\t",
      "Сопротивление канала Rds(on)\t0.008\tОм",
      "Напряжение насыщения Uнас.\t0.099\tВ",
      "Падение на диоде\t0.6\tВ",
      "Плотность тока\t5\tА/мм2",
      "Диаметр провода\t0.63\tмм",
      "Величина немагнитного зазора\t0.5\tмм",
      "Форма\tЕI\t",  // the shape button's caption begins with the Cyrillic Е
      "Сердечник\tEI 28.0/17.0/10.7/7.2 PC40\t",
      "Материал\tPC40\t",
      "Эффективная проницаемость\t2300\t",
      "Площадь сечения магнитопровода Ae\t86.00\tмм2",
      "Площадь окна магнитопровода An\t57.82\tмм2",
      "Длина средней линии le\t48.3\tмм",
      "Объем Ve\t4.150\tсм3",
      "Требуемый немагнитный зазор\t0.509\tмм",
      "Индуктивность сердечника\t249.7\tнГн/виток^2",
      "Амплитуда индукции\t0.202\tТ",
      "Амплитуда индукции, не более\t0.200\tТ",  // shown as "(не более 0.200 T)"
      "Мощность потерь в магнитопроводе\t0.249\tВт",
      "Коэффициент заполнения окна\t0.146\t",  // shown as "0.146 (расчет)"
      "Индуктивность дросселя, не менее\t2.058\tмкГн",
      "Индуктивность дросселя\t2.247\tмкГн",
      "Число витков дросселя\t3\t",
      "Число жил в обмотке\t9\t",
      "Плотность тока, максимальная\t4.939\tА/мм2",
      "Ток потребления, при мин. напряжении питания\t12.392\tА",
      "Ток потребления, при макс. напряжении питания\t9.268\tА",
      "Амплитуда тока дросселя (транзистора), при мин. напряжении питания\t23.135\tА",
      "Амплитуда тока дросселя (транзистора), при макс. напряжении питания\t17.756\tА",
      "Размах пульсации тока в дросселе, при мин. напряжении питания\t173.4\t%",
      "Размах пульсации тока в дросселе, при макс. напряжении питания\t183.2\t%",
      "Коэф. заполнения импульса, при мин. напряжении питания\t0.4513\t",
      "Коэф. заполнения импульса, при макс. напряжении питания\t0.2663\t",
      "Действующий ток (RMS) в выходной емкости (макс.)\t7.690\tА",
  };
  const std::string table = ResultsTable(harness->controls());
  EXPECT_EQ(Lines(table), expected);
  EXPECT_EQ(table.back(), '\n');
}

TEST(ResultCopy, CellsKeepTheTableShape) {
  MemoryControls controls(MainDialogTemplate());
  const struct {
    const char* name;
    int id;
    const char* shown;  // UTF-8
    const char* label;
    const char* line;
  } cases[] = {
      {"a tab and a line break in a box", IDC_VOUT, "1\t2\n3", "Номинальное выходное напряжение",
       "Номинальное выходное напряжение\t1 2 3\tВ"},
      {"the fill's note", IDC_FILL, "0.512 (расчет)", "Коэффициент заполнения окна",
       "Коэффициент заполнения окна\t0.512\t"},
      {"a fill that is no number", IDC_FILL, "\xE2\x80\x94 (расчет)", "Коэффициент заполнения окна",
       "Коэффициент заполнения окна\t\xE2\x80\x94 (расчет)\t"},  // the em dash of an unknown result
      {"the flux limit", IDC_BLIMIT, "(не более 0.150 T)", "Амплитуда индукции, не более",
       "Амплитуда индукции, не более\t0.150\tТ"},
      {"a flux limit that is no number", IDC_BLIMIT, "", "Амплитуда индукции, не более",
       "Амплитуда индукции, не более\t\tТ"},
      {"the unit of the inductance", IDC_L_UNIT, "мГн", "Индуктивность дросселя", "Индуктивность дросселя\t\tмГн"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    controls.SetText(c.id, Cp1251(c.shown));
    EXPECT_EQ(LineOf(ResultsTable(controls), c.label), c.line);
  }
}

TEST(ResultCopy, ADimensionOfANewCoreOnlyOnceTyped) {
  MemoryControls controls(MainDialogTemplate());
  EXPECT_EQ(LineOf(ResultsTable(controls), "Размер A"), "");
  controls.SetText(IDC_DIM_A, "42");
  controls.SetText(IDC_DIM_LOW_H, "15,5");
  const std::string table = ResultsTable(controls);
  EXPECT_EQ(LineOf(table, "Размер A"), "Размер A\t42\tмм");
  EXPECT_EQ(LineOf(table, "Размер h"), "Размер h\t15,5\tмм");
  EXPECT_EQ(LineOf(table, "Размер B"), "");
  // No radio checked: the row stays, with nothing in it.
  EXPECT_EQ(LineOf(table, "Форма"), "Форма\t\t");
}

}  // namespace
}  // namespace quandel::testing
