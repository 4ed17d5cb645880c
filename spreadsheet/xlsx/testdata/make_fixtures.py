#!/usr/bin/python3
"""Writes the small .xlsx fixtures of the reader's tests and fuzz seeds.

Run from anywhere: /usr/bin/python3 make_fixtures.py (Debian's python3-openpyxl).
"""
import datetime
import os
import zipfile

import openpyxl
from openpyxl.chart import BarChart, Reference
from openpyxl.comments import Comment
from openpyxl.formatting.rule import CellIsRule, ColorScaleRule
from openpyxl.styles import Alignment, Font, PatternFill
from openpyxl.worksheet.datavalidation import DataValidation
from openpyxl.worksheet.hyperlink import Hyperlink
from openpyxl.worksheet.table import Table, TableColumn, TableStyleInfo

HERE = os.path.dirname(os.path.abspath(__file__))
SEEDS = os.path.join(HERE, "fuzz", "decode_workbook")
PART_SEEDS = os.path.join(HERE, "fuzz", "xlsx_parts")
PART_SEPARATOR = b"\n=====\n"


def write_parts_seed(path, parts):
    """The parts as the xlsx_parts fuzzer reads them: each its path, a line
    feed and its content, separated by PART_SEPARATOR."""
    blocks = [name.encode() + b"\n" + (data if isinstance(data, bytes) else data.encode())
              for name, data in parts.items()]
    with open(path, "wb") as target:
        target.write(PART_SEPARATOR.join(blocks))


def seed_from_package(package, seed):
    """The package's parts as a parts seed, less the large ones no reader needs."""
    with zipfile.ZipFile(package) as source:
        write_parts_seed(seed, {name: source.read(name) for name in source.namelist()
                                if not name.startswith(("docProps/", "xl/theme/"))})


def fixed_times(path):
    """Rewrites the archive with fixed timestamps so reruns give equal bytes."""
    with zipfile.ZipFile(path) as source:
        items = [(info, source.read(info)) for info in source.infolist()]
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as target:
        for info, data in items:
            info.date_time = (2024, 1, 1, 0, 0, 0)
            target.writestr(info, data)
    with zipfile.ZipFile(path) as check:
        names = check.namelist()
    # openpyxl writes its core properties with the current time.
    assert "xl/workbook.xml" in names


def roster(path):
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = "Roster"
    sheet.append(["Name", "Number", "Born", "Paid", "Ratio"])
    sheet.append(["Ann Lee", 7, datetime.date(2012, 5, 17), True, 0.25])
    sheet.append(["Bo Chen", 11, datetime.datetime(2011, 9, 1, 14, 30), False, 1.5])
    sheet.append(["Ann Lee", 3, None, None, "=B2+B3"])
    sheet["A1"].font = Font(bold=True, color="FFFF0000", size=14)
    sheet["B1"].fill = PatternFill("solid", fgColor="FFFFFF00")
    sheet["C1"].alignment = Alignment(horizontal="center", wrap_text=True)
    sheet["F2"] = datetime.time(18, 0)
    sheet.merge_cells("A6:C7")
    sheet["A6"] = "Merged"
    sheet["A8"].hyperlink = "https://example.org/team"
    sheet["A8"] = "Team page"
    sheet.column_dimensions["A"].width = 24
    notes = book.create_sheet("Notes")
    notes["A1"] = "Second sheet"
    notes.sheet_view.rightToLeft = True
    book.create_sheet("Hidden").sheet_state = "hidden"
    book.save(path)
    fixed_times(path)


def tiny(path):
    book = openpyxl.Workbook()
    book.active["A1"] = "x"
    book.active["B2"] = 2.5
    book.save(path)
    fixed_times(path)


def extras(path):
    """A sheet with the settings and extras openpyxl writes: a table with a
    totals row, a comment, a validation, frozen panes, a filter,
    conditional formats, protection, tab colour, page setup and a chart."""
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = "Standings"
    sheet.append(["Team", "Won", "Lost"])
    for row in (["Owls", 7, 2], ["Foxes", 5, 4], ["Hares", 3, 6], ["Total", "=SUBTOTAL(109,B2:B4)", None]):
        sheet.append(row)
    table = Table(displayName="Standings", ref="A1:C5", totalsRowCount=1)
    table.tableColumns = [TableColumn(id=1, name="Team", totalsRowLabel="Total"),
                          TableColumn(id=2, name="Won", totalsRowFunction="sum"),
                          TableColumn(id=3, name="Lost")]
    table.tableStyleInfo = TableStyleInfo(name="TableStyleMedium9", showRowStripes=True)
    sheet.add_table(table)
    sheet["A2"].comment = Comment("Champions last year", "Coach Lee")
    validation = DataValidation(type="whole", operator="between", formula1="0", formula2="99", showDropDown=True)
    validation.add("B2:C4")
    sheet.add_data_validation(validation)
    sheet.freeze_panes = "B2"
    sheet.conditional_formatting.add("B2:B4", CellIsRule(operator="greaterThan", formula=["4"]))
    sheet.conditional_formatting.add("C2:C4", ColorScaleRule(start_type="min", start_color="FFFFFFFF",
                                                             end_type="max", end_color="FFFF0000"))
    sheet.protection.sheet = True
    sheet.protection.formatCells = False
    sheet.sheet_properties.tabColor = "1072BA"
    sheet.page_setup.orientation = "landscape"
    sheet.page_setup.paperSize = 9
    chart = BarChart()
    chart.type = "bar"
    chart.title = "Wins"
    chart.add_data(Reference(sheet, min_col=2, min_row=1, max_row=4), titles_from_data=True)
    chart.set_categories(Reference(sheet, min_col=1, min_row=2, max_row=4))
    sheet.add_chart(chart, "E2")
    book.save(path)
    fixed_times(path)


PNG = bytes.fromhex("89504e470d0a1a0a0000000d4948445200000001000000010806000000"
                    "1f15c4890000000d49444154789c6360000002000185d3c3a60000000049454e44ae426082")


def handmade_extras(path, seed):
    """Extras openpyxl does not write or writes otherwise: a picture in a
    one-cell anchor, a pie-of-pie chart, a pivot table found through the
    workbook, comments with authors, sparklines, and the habits of other
    producers: prefixed namespaces, unnumbered rows, escaped characters and a
    part name in another letter case."""
    main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
    rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
    pkg = "http://schemas.openxmlformats.org/package/2006/relationships"
    xdr = "http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing"
    dml = "http://schemas.openxmlformats.org/drawingml/2006/main"
    chart = "http://schemas.openxmlformats.org/drawingml/2006/chart"

    def rels(*items):
        return '<Relationships xmlns="%s">%s</Relationships>' % (pkg, "".join(
            '<Relationship Id="%s" Type="%s/%s" Target="%s"/>' % (i, rel, kind, target) for i, kind, target in items))

    parts = {
        "[Content_Types].xml": '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>',
        "xl/_rels/workbook.xml.rels": rels(("rId1", "worksheet", "worksheets/sheet1.xml"),
                                           ("rId2", "styles", "styles.xml"),
                                           ("rId3", "sharedStrings", "sharedStrings.xml"),
                                           ("rId4", "pivotCacheDefinition", "pivotCache/pivotCacheDefinition1.xml")),
        "xl/workbook.xml":
            '<x:workbook xmlns:x="%s" xmlns:ns="%s"><x:sheets><x:sheet name="Games" sheetId="1" ns:id="rId1"/>'
            '</x:sheets><x:pivotCaches><x:pivotCache cacheId="3" ns:id="rId4"/></x:pivotCaches></x:workbook>'
            % (main, rel),
        "xl/styles.xml": '<styleSheet xmlns="%s"><cellXfs><xf/></cellXfs></styleSheet>' % main,
        "xl/SharedStrings.xml":
            '<x:sst xmlns:x="%s"><x:si><x:t>Home_x000D_\nteam</x:t></x:si><x:si><x:t>Away</x:t></x:si></x:sst>'
            % main,
        "xl/worksheets/sheet1.xml":
            '<x:worksheet xmlns:x="%s" xmlns:r="%s"><x:sheetPr><x:tabColor rgb="FF00B050"/></x:sheetPr>'
            '<x:sheetViews><x:sheetView zoomScale="90"><x:pane ySplit="1" topLeftCell="A2" state="frozen"/>'
            '</x:sheetView></x:sheetViews><x:sheetData>'
            '<x:row><x:c t="s"><x:v>0</x:v></x:c><x:c t="s"><x:v>1</x:v></x:c></x:row>'
            '<x:row><x:c><x:v>3</x:v></x:c><x:c t="inlineStr"><x:v>7</x:v><x:is><x:t>two_x0021_</x:t></x:is></x:c>'
            '</x:row><x:row r="5"/><x:row><x:c r="A0"><x:v>9</x:v></x:c></x:row></x:sheetData>'
            '<x:autoFilter ref="A1:B3"><x:filterColumn colId="0"><x:top10 val="5.5" top="0"/></x:filterColumn>'
            '</x:autoFilter><x:mergeCells><x:mergeCell ref="A0:B1"/></x:mergeCells>'
            '<x:pageMargins left="0.5" right="0.5" top="1" bottom="1" header="0.4" footer="0.4"/>'
            '<x:drawing r:id="rId1"/><x:extLst><x:ext uri="{05C60535-1F16-4fd2-B633-F4F36F0B64E0}" '
            'xmlns:x14="http://schemas.microsoft.com/office/spreadsheetml/2009/9/main"><x14:sparklineGroups '
            'xmlns:xm="http://schemas.microsoft.com/office/excel/2006/main"><x14:sparklineGroup type="column">'
            '<x14:sparklines><x14:sparkline><xm:f>Games!A2:B2</xm:f><xm:sqref>C2</xm:sqref></x14:sparkline>'
            '</x14:sparklines></x14:sparklineGroup></x14:sparklineGroups></x:ext></x:extLst></x:worksheet>'
            % (main, rel),
        "xl/worksheets/_rels/sheet1.xml.rels": rels(("rId1", "drawing", "../drawings/drawing1.xml"),
                                                    ("rId2", "comments", "../comments1.xml"),
                                                    ("rId3", "pivotTable", "../pivotTables/pivotTable1.xml")),
        "xl/drawings/drawing1.xml":
            '<xdr:wsDr xmlns:xdr="%s" xmlns:a="%s" xmlns:r="%s" xmlns:c="%s">'
            '<xdr:oneCellAnchor><xdr:from><xdr:col>3</xdr:col><xdr:row>1</xdr:row></xdr:from>'
            '<xdr:ext cx="952500" cy="476250"/><xdr:pic><xdr:blipFill><a:blip r:embed="rId1"/></xdr:blipFill>'
            '</xdr:pic></xdr:oneCellAnchor><xdr:twoCellAnchor><xdr:from><xdr:col>5</xdr:col><xdr:row>1</xdr:row>'
            '</xdr:from><xdr:to><xdr:col>9</xdr:col><xdr:row>12</xdr:row></xdr:to><xdr:graphicFrame><a:graphic>'
            '<a:graphicData><c:chart r:id="rId2"/></a:graphicData></a:graphic></xdr:graphicFrame>'
            '</xdr:twoCellAnchor></xdr:wsDr>' % (xdr, dml, rel, chart),
        "xl/drawings/_rels/drawing1.xml.rels": rels(("rId1", "image", "../media/image1.png"),
                                                    ("rId2", "chart", "../charts/chart1.xml")),
        "xl/charts/chart1.xml":
            '<c:chartSpace xmlns:c="%s" xmlns:a="%s"><c:chart><c:title><c:tx><c:rich><a:p><a:r><a:t>Share</a:t>'
            '</a:r></a:p></c:rich></c:tx></c:title><c:plotArea><c:ofPieChart><c:ofPieType val="bar"/>'
            '<c:splitType val="pos"/><c:splitPos val="2.7"/><c:dLbls><c:showPercent val="1"/></c:dLbls>'
            '<c:ser><c:tx><c:v>Wins</c:v></c:tx><c:cat><c:strRef><c:f>Games!$A$1:$B$1</c:f></c:strRef></c:cat>'
            '<c:val><c:numRef><c:f>Games!$A$2:$B$2</c:f></c:numRef></c:val></c:ser></c:ofPieChart></c:plotArea>'
            '<c:legend><c:legendPos val="t"/></c:legend></c:chart></c:chartSpace>' % (chart, dml),
        "xl/comments1.xml":
            '<comments xmlns="%s"><authors><author>Ann</author><author>Bo</author></authors><commentList>'
            '<comment ref="A1" authorId="1"><text><r><rPr><b/></rPr><t>Home</t></r><r><t> side</t></r></text>'
            '</comment><comment ref="B2" authorId="7"><text><t>Unknown author</t></text></comment></commentList>'
            '</comments>' % main,
        "xl/pivotTables/pivotTable1.xml":
            '<pivotTableDefinition xmlns="%s" name="Wins" cacheId="3"><location ref="E20:F24"/>'
            '<rowFields><field x="0"/></rowFields><dataFields><dataField fld="1" subtotal="average"/></dataFields>'
            '</pivotTableDefinition>' % main,
        "xl/pivotCache/pivotCacheDefinition1.xml":
            '<pivotCacheDefinition xmlns="%s"><cacheSource type="worksheet"><worksheetSource ref="A1:B3" '
            'sheet="Games"/></cacheSource></pivotCacheDefinition>' % main,
    }
    parts["xl/media/image1.png"] = PNG
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as target:
        target.writestr(zipfile.ZipInfo("xl/", (2024, 1, 1, 0, 0, 0)), b"")
        for name, data in parts.items():
            target.writestr(zipfile.ZipInfo(name, (2024, 1, 1, 0, 0, 0)), data, zipfile.ZIP_DEFLATED)
    write_parts_seed(seed, parts)


def handmade(path, seed):
    """Parts openpyxl does not write: shared and rich strings, shared
    formulas, a theme colour, a date system and column definitions."""
    main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
    rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
    parts = {
        "[Content_Types].xml": '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>',
        "xl/_rels/workbook.xml.rels":
            '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
            '<Relationship Id="rId1" Type="%s/worksheet" Target="worksheets/sheet1.xml"/>'
            '<Relationship Id="rId2" Type="%s/styles" Target="styles.xml"/>'
            '<Relationship Id="rId3" Type="%s/sharedStrings" Target="/xl/sharedStrings.xml"/>'
            '</Relationships>' % (rel, rel, rel),
        "xl/workbook.xml":
            '<workbook xmlns="%s" xmlns:r="%s"><workbookPr date1904="1"/><sheets>'
            '<sheet name="Games" sheetId="1" r:id="rId1"/></sheets><definedNames>'
            '<definedName name="Scores">Games!$A$1:$C$3</definedName></definedNames></workbook>' % (main, rel),
        "xl/styles.xml":
            '<styleSheet xmlns="%s"><numFmts><numFmt numFmtId="164" formatCode="d/m/yyyy"/></numFmts>'
            '<fonts><font><sz val="11"/><color theme="1"/></font></fonts><fills><fill><patternFill/></fill></fills>'
            '<borders><border><left style="thin"><color indexed="8"/></left></border></borders>'
            '<cellXfs><xf/><xf numFmtId="164" borderId="0"><alignment wrapText="1"/></xf></cellXfs>'
            '<dxfs><dxf><font><b/></font></dxf></dxfs></styleSheet>' % main,
        "xl/sharedStrings.xml":
            '<sst xmlns="%s"><si><t>Home</t></si><si><r><rPr><b/><sz val="12"/><color rgb="FFFF0000"/></rPr>'
            '<t>Away</t></r><r><t xml:space="preserve"> team</t></r><rPh><t>x</t></rPh></si><si/></sst>' % main,
        "xl/worksheets/sheet1.xml":
            '<worksheet xmlns="%s" xmlns:r="%s"><sheetViews><sheetView rightToLeft="0"/></sheetViews>'
            '<cols><col min="1" max="3" width="12"/></cols><sheetData>'
            '<row r="1" ht="20"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c><c r="C1" s="1"><v>45000</v></c></row>'
            '<row r="2"><c r="A2"><v>3</v></c><c r="B2"><f t="shared" si="0" ref="B2:B3">A2*2</f><v>6</v></c>'
            '<c r="C2" t="inlineStr"><is><t>note</t></is></c></row>'
            '<row r="3"><c r="A3"><v>4.5</v></c><c r="B3"><f t="shared" si="0"/><v>9</v></c>'
            '<c r="C3" t="e"><v>#N/A</v></c></row></sheetData>'
            '<mergeCells><mergeCell ref="C2:C3"/></mergeCells>'
            '<hyperlinks><hyperlink ref="A1" location="Games!C3"/></hyperlinks>'
            '<rowBreaks><brk id="2"/></rowBreaks></worksheet>' % (main, rel),
    }
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as target:
        for name, text in parts.items():
            info = zipfile.ZipInfo(name, (2024, 1, 1, 0, 0, 0))
            target.writestr(info, text, zipfile.ZIP_DEFLATED)
    write_parts_seed(seed, parts)


def main():
    os.makedirs(SEEDS, exist_ok=True)
    os.makedirs(PART_SEEDS, exist_ok=True)
    roster(os.path.join(HERE, "openpyxl_roster.xlsx"))
    roster(os.path.join(SEEDS, "roster.xlsx"))
    tiny(os.path.join(SEEDS, "tiny.xlsx"))
    handmade(os.path.join(SEEDS, "handmade.xlsx"), os.path.join(PART_SEEDS, "handmade.txt"))
    extras(os.path.join(HERE, "openpyxl_extras.xlsx"))
    extras(os.path.join(SEEDS, "extras.xlsx"))
    seed_from_package(os.path.join(SEEDS, "extras.xlsx"), os.path.join(PART_SEEDS, "extras.txt"))
    seed_from_package(os.path.join(SEEDS, "roster.xlsx"), os.path.join(PART_SEEDS, "roster.txt"))
    handmade_extras(os.path.join(HERE, "handmade_extras.xlsx"), os.path.join(PART_SEEDS, "handmade_extras.txt"))
    handmade_extras(os.path.join(SEEDS, "handmade_extras.xlsx"), os.path.join(PART_SEEDS, "handmade_extras.txt"))


if __name__ == "__main__":
    main()
