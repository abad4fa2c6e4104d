#!/usr/bin/python3
# Reads an .xlsx workbook with openpyxl (a reader nobody here wrote) and
# prints every cell of every sheet, one per line:
#   sheet <TAB> row <TAB> column <TAB> kind <TAB> value <TAB> number format
# kind: s text, n number, d date, b empty. Rows and columns count from 1;
# tabs, line breaks and backslashes in texts are escaped as \t, \n, \\.
import sys

import openpyxl


def texto(valor):
    return valor.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n").replace("\r", "\\r")


def main():
    libro = openpyxl.load_workbook(sys.argv[1])
    salida = []
    for hoja in libro.worksheets:
        salida.append("HOJA\t" + texto(hoja.title))
        for fila in hoja.iter_rows():
            for celda in fila:
                v = celda.value
                if v is None:
                    tipo, valor = "b", ""
                elif celda.is_date:
                    tipo, valor = "d", v.strftime("%Y-%m-%d")
                elif isinstance(v, (int, float)):
                    tipo, valor = "n", repr(float(v))
                else:
                    tipo, valor = "s", texto(str(v))
                salida.append("\t".join([texto(hoja.title), str(celda.row), str(celda.column), tipo, valor,
                                         texto(celda.number_format)]))
    sys.stdout.buffer.write(("\n".join(salida) + "\n").encode("utf-8"))


main()
